#pragma once

#include <string>

#include "base/CCRef.h"
#include "math/CCGeometry.h"

namespace cocos2d {

class Texture2D;

// A rectangle of a texture shown by a sprite: where it lies (in points and pixels), whether the atlas
// stores it turned a quarter clockwise, and how it sits in its untrimmed original image.
class SpriteFrame : public Ref {
 public:
  // The texture comes from the texture cache; null when the image cannot be loaded.
  static SpriteFrame* create(const std::string& filename, const Rect& rect);
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
  // `rect`, `offset` and `originalSize` in points.
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                        const Size& originalSize);

  SpriteFrame* clone() const;

  const Rect& getRect() const { return _rect; }
  void setRect(const Rect& rect);
  const Rect& getRectInPixels() const { return _rectInPixels; }
  bool isRotated() const { return _rotated; }
  void setRotated(bool rotated) { _rotated = rotated; }
  // From the original image's centre to the trimmed rectangle's centre.
  const Vec2& getOffset() const { return _offset; }
  void setOffset(const Vec2& offset);
  const Vec2& getOffsetInPixels() const { return _offsetInPixels; }
  const Size& getOriginalSize() const { return _originalSize; }
  void setOriginalSize(const Size& size);
  const Size& getOriginalSizeInPixels() const { return _originalSizeInPixels; }

  Texture2D* getTexture() const { return _texture; }
  void setTexture(Texture2D* texture);

  // True when the rectangle in pixels, as the atlas stores it (turned when rotated), lies inside the texture.
  bool isInsideTexture() const;

 private:
  SpriteFrame() = default;
  ~SpriteFrame() override;
  bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize);

  Texture2D* _texture = nullptr;  // retained
  Rect _rect;
  Rect _rectInPixels;
  bool _rotated = false;
  Vec2 _offset;
  Vec2 _offsetInPixels;
  Size _originalSize;
  Size _originalSizeInPixels;
};

}  // namespace cocos2d
