/*
 * Loads image files or bytes into an 8-bit RGBA pixel buffer and writes that buffer back out as
 * PNG. initWithImageFile resolves and reads the file through FileUtils, then hands the bytes to
 * initWithImageData. That accepts only PNG, decodes it with the png codec and premultiplies colour
 * by alpha when the file carries alpha. initWithRawData copies the caller's pixels unchanged and
 * only records whether they are premultiplied.
 */
#include "platform/CCImage.h"

#include <algorithm>
#include <cctype>

#include "base/CCConsole.h"
#include "platform/CCFileUtils.h"
#include "platform/CCPngCodec.h"

namespace cocos2d {
namespace {

// The engine's premultiplication: c * (a + 1) / 256.
void premultiply(std::vector<unsigned char>& rgba) {
  // An integer form of c * a / 255 with no division: with a = 255 the factor 256 shifted right by
  // 8 leaves c as it was, a = 0 turns any colour into 0 (255 * 1 >> 8), and a = 127 turns 255 into
  // 127.
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const unsigned alpha = rgba[i + 3] + 1u;
    rgba[i] = static_cast<unsigned char>((rgba[i] * alpha) >> 8);
    rgba[i + 1] = static_cast<unsigned char>((rgba[i + 1] * alpha) >> 8);
    rgba[i + 2] = static_cast<unsigned char>((rgba[i + 2] * alpha) >> 8);
  }
}

// Compares the lowercased suffix from the last dot, so "shot.PNG" matches ".png" and a name
// without a dot never matches.
bool hasExtension(const std::string& name, const char* extension) {
  const std::size_t dot = name.find_last_of('.');
  if (dot == std::string::npos) return false;
  std::string actual = name.substr(dot);
  std::transform(actual.begin(), actual.end(), actual.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return actual == extension;
}

}  // namespace

Image::Image() = default;

bool Image::initWithImageFile(const std::string& path) {
  _filePath = FileUtils::getInstance()->fullPathForFilename(path);
  const Data data = FileUtils::getInstance()->getDataFromFile(_filePath);
  if (data.isNull()) {
    log("Image: cannot read %s", path.c_str());
    return false;
  }
  if (!initWithImageData(data.getBytes(), data.getSize())) {
    log("Image: cannot decode %s", path.c_str());
    return false;
  }
  return true;
}

bool Image::initWithImageData(const unsigned char* data, ssize_t dataLen) {
  if (!data || dataLen <= 0) return false;
  if (!png::isPng(data, std::size_t(dataLen))) {
    log("Image: unsupported image format");
    return false;
  }
  png::Decoded decoded;
  std::string error;
  if (!png::decode(data, std::size_t(dataLen), decoded, error)) {
    log("Image: PNG error: %s", error.c_str());
    return false;
  }
  _fileType = Format::PNG;
  _width = decoded.width;
  _height = decoded.height;
  _hasAlpha = decoded.hasAlpha;
  _data = std::move(decoded.pixels);
  // Opaque PNGs decode with alpha 255, so only images with alpha are premultiplied and flagged as
  // premultiplied.
  _hasPremultipliedAlpha = _hasAlpha;
  if (_hasAlpha) premultiply(_data);
  return true;
}

bool Image::initWithRawData(const unsigned char* data, ssize_t dataLen, int width, int height,
                            int bitsPerComponent, bool preMulti) {
  if (!data || width <= 0 || height <= 0 || bitsPerComponent != 8) return false;
  // Raw input must hold at least width * height * 4 bytes (2 x 3 needs 24); bytes past that are
  // not copied.
  const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
  if (dataLen < 0 || std::size_t(dataLen) < bytes) return false;
  _fileType = Format::RAW_DATA;
  _width = width;
  _height = height;
  _hasAlpha = true;
  _hasPremultipliedAlpha = preMulti;
  _data.assign(data, data + bytes);
  return true;
}

bool Image::saveToFile(const std::string& filename, bool isToRGB) {
  if (!hasExtension(filename, ".png")) {
    log("Image: only PNG files can be saved: %s", filename.c_str());
    return false;
  }
  if (_data.empty()) return false;
  std::string error;
  bool ok;
  if (_hasAlpha && !isToRGB) {
    ok = png::encodeToFile(filename, _data.data(), _width, _height, 4, error);
  } else {
    std::vector<unsigned char> rgb(std::size_t(_width) * std::size_t(_height) * 3);
    // Keeps R, G and B of each 4-byte pixel, so a 2 x 1 image shrinks from 8 bytes to 6.
    for (std::size_t src = 0, dst = 0; dst < rgb.size(); src += 4, dst += 3) {
      rgb[dst] = _data[src];
      rgb[dst + 1] = _data[src + 1];
      rgb[dst + 2] = _data[src + 2];
    }
    ok = png::encodeToFile(filename, rgb.data(), _width, _height, 3, error);
  }
  if (!ok) log("Image: cannot save %s: %s", filename.c_str(), error.c_str());
  return ok;
}

}  // namespace cocos2d
