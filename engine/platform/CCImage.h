#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "base/CCRef.h"

namespace cocos2d {

// Decoded pixels of an image file: 8-bit RGBA, rows top-down. PNGs with alpha are premultiplied on
// loading, as the engine's textures expect.
class Image : public Ref {
 public:
  enum class Format { PNG, JPG, RAW_DATA, UNKNOWN };

  Image();

  // The path goes through FileUtils. False (with a log line) when the file is missing, not a PNG, or broken.
  bool initWithImageFile(const std::string& path);
  bool initWithImageData(const unsigned char* data, ssize_t dataLen);
  // Copies width x height RGBA pixels (bitsPerComponent must be 8), rows top-down.
  bool initWithRawData(const unsigned char* data, ssize_t dataLen, int width, int height,
                       int bitsPerComponent, bool preMulti = false);

  // PNG only (by the ".png" extension); the alpha channel is dropped when `isToRGB` is set.
  bool saveToFile(const std::string& filename, bool isToRGB = true);

  unsigned char* getData() { return _data.data(); }
  ssize_t getDataLen() const { return ssize_t(_data.size()); }
  Format getFileType() const { return _fileType; }
  int getWidth() const { return _width; }
  int getHeight() const { return _height; }
  bool hasAlpha() const { return _hasAlpha; }
  bool hasPremultipliedAlpha() const { return _hasPremultipliedAlpha; }
  const std::string& getFilePath() const { return _filePath; }

 private:
  std::vector<unsigned char> _data;
  int _width = 0;
  int _height = 0;
  bool _hasAlpha = false;
  bool _hasPremultipliedAlpha = false;
  Format _fileType = Format::UNKNOWN;
  std::string _filePath;
};

}  // namespace cocos2d
