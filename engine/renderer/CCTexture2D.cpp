/*
 * Creates and updates one GL texture from raw pixels or a decoded image. initWithData checks the
 * size against the GL limit and the byte count, then drops any earlier texture name, uploads the
 * pixels and records the sizes. initWithImage goes through it as RGBA8888 and then takes the
 * image's premultiplied-alpha flag. updateWithData and setFilter work on the existing name, so
 * they have no effect until an init has succeeded. The filter choice lives in _antialiasEnabled,
 * which init reads and the alias setters change.
 */
#include "renderer/CCTexture2D.h"

#include "base/CCConsole.h"
#include "base/CCDirector.h"
#include "platform/CCImage.h"
#include "renderer/ccGLStateCache.h"

namespace cocos2d {
namespace {

struct FormatInfo {
  GLenum format;
  int bytesPerPixel;
};

// Any format not listed here, RGBA8888 included, falls back to RGBA at 4 bytes per pixel.
FormatInfo formatInfo(Texture2D::PixelFormat format) {
  switch (format) {
    case Texture2D::PixelFormat::RGB888:
      return {GL_RGB, 3};
    case Texture2D::PixelFormat::A8:
      return {GL_ALPHA, 1};
    default:
      return {GL_RGBA, 4};
  }
}

}  // namespace

Texture2D::Texture2D() = default;

Texture2D::~Texture2D() {
  if (_name) GL::deleteTexture(_name);
}

bool Texture2D::initWithData(const void* data, ssize_t dataLen, PixelFormat pixelFormat, int pixelsWide,
                             int pixelsHigh, const Size& contentSize) {
  // AUTO and NONE have no layout of their own, so both are stored and uploaded as RGBA8888.
  if (pixelFormat == PixelFormat::AUTO || pixelFormat == PixelFormat::NONE)
    pixelFormat = PixelFormat::RGBA8888;
  const FormatInfo info = formatInfo(pixelFormat);
  if (pixelsWide <= 0 || pixelsHigh <= 0) {
    log("Texture2D: invalid size %d x %d", pixelsWide, pixelsHigh);
    return false;
  }
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  if (pixelsWide > maxSize || pixelsHigh > maxSize) {
    log("Texture2D: WARNING: Image (%d x %d) is bigger than the supported %d x %d", pixelsWide, pixelsHigh,
        maxSize, maxSize);
    return false;
  }
  // Computed in size_t rather than int, because 32768 x 32768 x 4 is 4,294,967,296, which is
  // beyond a 32-bit int.
  const std::size_t needed =
      std::size_t(pixelsWide) * std::size_t(pixelsHigh) * std::size_t(info.bytesPerPixel);
  // A null pointer skips the length check, and GL then allocates uninitialised storage. A negative
  // length is rejected before it is cast to size_t.
  if (data && (dataLen < 0 || std::size_t(dataLen) < needed)) {
    log("Texture2D: %zd bytes of data for a %d x %d texture", dataLen, pixelsWide, pixelsHigh);
    return false;
  }
  // The old texture is dropped only after every check above has passed, so a rejected call leaves
  // it intact.
  if (_name) GL::deleteTexture(_name);
  // Rows are read tightly packed. With the default alignment of 4, a 5-pixel RGB row of 15 bytes
  // would be read as 16.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glGenTextures(1, &_name);
  GL::bindTexture2D(_name);
  // Both filters follow _antialiasEnabled, so an alias setting made before init still applies.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, _antialiasEnabled ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, _antialiasEnabled ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GLint(info.format), pixelsWide, pixelsHigh, 0, info.format, GL_UNSIGNED_BYTE,
               data);
  // After an upload error the new name is deleted too, so the object ends up with no texture at
  // all.
  if (GLenum error = glGetError(); error != GL_NO_ERROR) {
    log("Texture2D: GL error 0x%04X while uploading %d x %d pixels", error, pixelsWide, pixelsHigh);
    GL::deleteTexture(_name);
    _name = 0;
    return false;
  }
  _contentSize = contentSize;
  _pixelsWide = pixelsWide;
  _pixelsHigh = pixelsHigh;
  _pixelFormat = pixelFormat;
  // The fraction of the texture that the content covers: content 100 wide in 128 pixels gives
  // 0.78125.
  _maxS = contentSize.width / float(pixelsWide);
  _maxT = contentSize.height / float(pixelsHigh);
  _hasPremultipliedAlpha = false;
  return true;
}

bool Texture2D::initWithImage(Image* image) {
  if (!image || image->getDataLen() == 0) {
    log("Texture2D: cannot create a texture from an empty image");
    return false;
  }
  const int width = image->getWidth();
  const int height = image->getHeight();
  if (!initWithData(image->getData(), image->getDataLen(), PixelFormat::RGBA8888, width, height,
                    Size(float(width), float(height))))
    return false;
  _hasPremultipliedAlpha = image->hasPremultipliedAlpha();
  return true;
}

// The block must lie inside the texture and hold pixels in the texture's own format.
bool Texture2D::updateWithData(const void* data, int offsetX, int offsetY, int width, int height) {
  // Written as width > _pixelsWide - offsetX so the sum cannot overflow. A 64-wide texture accepts
  // offset 60 with width 4, but not with width 5.
  if (!_name || !data || offsetX < 0 || offsetY < 0 || width <= 0 || height <= 0 ||
      width > _pixelsWide - offsetX || height > _pixelsHigh - offsetY)
    return false;
  const FormatInfo info = formatInfo(_pixelFormat);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GL::bindTexture2D(_name);
  glTexSubImage2D(GL_TEXTURE_2D, 0, offsetX, offsetY, width, height, info.format, GL_UNSIGNED_BYTE, data);
  return true;
}

Size Texture2D::getContentSize() const {
  // Pixels become points: 200 pixels at a scale factor of 2 give 100.
  const float scale = Director::getInstance()->getContentScaleFactor();
  return Size(_contentSize.width / scale, _contentSize.height / scale);
}

void Texture2D::setFilter(GLint filter) {
  if (!_name) return;
  GL::bindTexture2D(_name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void Texture2D::setAliasTexParameters() {
  // The flag changes even when no texture exists yet; the next init reads it.
  if (!_antialiasEnabled) return;
  _antialiasEnabled = false;
  setFilter(GL_NEAREST);
}

void Texture2D::setAntiAliasTexParameters() {
  if (_antialiasEnabled) return;
  _antialiasEnabled = true;
  setFilter(GL_LINEAR);
}

}  // namespace cocos2d
