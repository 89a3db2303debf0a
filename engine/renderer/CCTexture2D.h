#pragma once

#include <sys/types.h>

#include "base/CCRef.h"
#include "math/CCGeometry.h"
#include "platform/CCGL.h"

namespace cocos2d {

class Image;

// A GL texture with its size in pixels and in points (pixels / the director's content scale factor).
class Texture2D : public Ref {
 public:
  enum class PixelFormat {
    AUTO,
    RGBA8888,
    RGB888,
    A8,
    DEFAULT = AUTO,
    NONE = -1,
  };

  Texture2D();
  ~Texture2D() override;

  // `dataLen` must cover pixelsWide x pixelsHigh pixels of the format; data may be null for an
  // uninitialised texture. False (with a log line) for an empty or oversized texture.
  bool initWithData(const void* data, ssize_t dataLen, PixelFormat pixelFormat, int pixelsWide,
                    int pixelsHigh, const Size& contentSize);
  bool initWithImage(Image* image);
  // Replaces a width x height block at (offsetX, offsetY) with pixels of the texture's format; false
  // when the block does not lie inside the texture.
  bool updateWithData(const void* data, int offsetX, int offsetY, int width, int height);

  // Nearest-neighbour filtering: pixel-exact at any scale.
  void setAliasTexParameters();
  // Linear filtering (the default).
  void setAntiAliasTexParameters();
  bool isAntiAlias() const { return _antialiasEnabled; }

  GLuint getName() const { return _name; }
  PixelFormat getPixelFormat() const { return _pixelFormat; }
  int getPixelsWide() const { return _pixelsWide; }
  int getPixelsHigh() const { return _pixelsHigh; }
  const Size& getContentSizeInPixels() const { return _contentSize; }
  Size getContentSize() const;
  float getMaxS() const { return _maxS; }
  float getMaxT() const { return _maxT; }
  bool hasPremultipliedAlpha() const { return _hasPremultipliedAlpha; }
  void setPremultipliedAlpha(bool premultiplied) { _hasPremultipliedAlpha = premultiplied; }

 private:
  void setFilter(GLint filter);

  GLuint _name = 0;
  PixelFormat _pixelFormat = PixelFormat::NONE;
  int _pixelsWide = 0;
  int _pixelsHigh = 0;
  Size _contentSize;
  float _maxS = 0.0f;
  float _maxT = 0.0f;
  bool _hasPremultipliedAlpha = false;
  bool _antialiasEnabled = true;
};

}  // namespace cocos2d
