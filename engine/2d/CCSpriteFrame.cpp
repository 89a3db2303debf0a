/*
 * Creates autoreleased sprite frames that retain their texture. Each point value is kept beside a
 * pixel copy scaled by the director's content scale factor at the moment it is set. Only the
 * setters recompute the pixel copies, so a later change of the scale factor leaves existing frames
 * at the old scale. isInsideTexture checks the pixel rectangle against the texture's size in
 * pixels.
 */
#include "2d/CCSpriteFrame.h"

#include <new>

#include "base/CCDirector.h"
#include "base/ccMacros.h"
#include "renderer/CCTexture2D.h"
#include "renderer/CCTextureCache.h"

namespace cocos2d {
namespace {

float scaleFactor() {
  return Director::getInstance()->getContentScaleFactor();
}

Rect toPixels(const Rect& r) {
  const float s = scaleFactor();
  // Example: scale 2 turns (10,20,30,40) into (20,40,60,80).
  return Rect(r.origin.x * s, r.origin.y * s, r.size.width * s, r.size.height * s);
}

}  // namespace

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
  TextureCache* cache = Director::getInstance()->getTextureCache();
  Texture2D* texture = cache ? cache->addImage(filename) : nullptr;
  // Null when there is no texture cache or the image fails to load.
  return texture ? createWithTexture(texture, rect) : nullptr;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
  // An untrimmed frame: zero offset, and the original size equals the rectangle.
  return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
  auto* frame = new (std::nothrow) SpriteFrame();
  if (!frame) return nullptr;
  if (!frame->initWithTexture(texture, rect, rotated, offset, originalSize)) {
    frame->release();
    return nullptr;
  }
  frame->autorelease();
  return frame;
}

SpriteFrame::~SpriteFrame() {
  CC_SAFE_RELEASE(_texture);
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize) {
  // Always succeeds; a null texture is stored as is.
  setTexture(texture);
  setRect(rect);
  _rotated = rotated;
  setOffset(offset);
  setOriginalSize(originalSize);
  return true;
}

SpriteFrame* SpriteFrame::clone() const {
  // The clone retains the same texture again.
  return createWithTexture(_texture, _rect, _rotated, _offset, _originalSize);
}

void SpriteFrame::setRect(const Rect& rect) {
  _rect = rect;
  _rectInPixels = toPixels(rect);
}

void SpriteFrame::setOffset(const Vec2& offset) {
  _offset = offset;
  _offsetInPixels = offset * scaleFactor();
}

void SpriteFrame::setOriginalSize(const Size& size) {
  _originalSize = size;
  _originalSizeInPixels = Size(size.width * scaleFactor(), size.height * scaleFactor());
}

void SpriteFrame::setTexture(Texture2D* texture) {
  // The new texture is retained before the old one is released; assigning the current texture
  // changes nothing.
  if (texture == _texture) return;
  CC_SAFE_RETAIN(texture);
  CC_SAFE_RELEASE(_texture);
  _texture = texture;
}

bool SpriteFrame::isInsideTexture() const {
  if (!_texture) return false;
  const Rect& r = _rectInPixels;
  // Example: a 30x50 rectangle stored rotated occupies 50 pixels across and 30 down.
  const float width = _rotated ? r.size.height : r.size.width;
  const float height = _rotated ? r.size.width : r.size.height;
  // Edges may touch the border: origin 200 plus width 56 passes on a 256-pixel-wide texture.
  return r.origin.x >= 0 && r.origin.y >= 0 && width >= 0 && height >= 0 &&
         r.origin.x + width <= float(_texture->getPixelsWide()) &&
         r.origin.y + height <= float(_texture->getPixelsHigh());
}

}  // namespace cocos2d
