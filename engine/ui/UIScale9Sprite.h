#pragma once

#include <string>
#include <vector>

#include "2d/CCNode.h"
#include "base/ccTypes.h"
#include "renderer/CCTrianglesCommand.h"

namespace cocos2d {

class Sprite;
class SpriteFrame;
class Texture2D;

namespace ui {

/** A rectangle of a texture drawn at any size. Sliced, the cap insets cut it into nine parts: the
    corners keep their size, the edges stretch along their side and the centre both ways (corners that do
    not fit shrink in proportion). Simple, the whole rectangle stretches. The content size is the size
    drawn; the texture rectangle's own size is the original size. */
class Scale9Sprite : public Node {
 public:
  enum class RenderingType { SIMPLE, SLICE };

  static Scale9Sprite* create();
  bool init() override;

  /** The whole image of a file; false (nothing drawn) when it cannot be loaded. */
  bool initWithFile(const std::string& file);
  /** A sprite frame of the frame cache; false (nothing changed) when there is no such frame. */
  bool initWithSpriteFrameName(const std::string& spriteFrameName);
  bool initWithSpriteFrame(SpriteFrame* spriteFrame);
  /** Takes the sprite's texture and the given rectangle of it (points; `rotated` as atlases store it).
      Zero cap insets mean the middle third both ways. The content size becomes the rectangle's. */
  bool updateWithSprite(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets);
  /** The sprite that supplies the texture; null before one was given. */
  Sprite* getSprite() const { return _scale9Image; }
  Texture2D* getTexture() const;

  void setCapInsets(const Rect& capInsets);
  const Rect& getCapInsets() const { return _capInsets; }
  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return _renderingType == RenderingType::SLICE; }
  void setRenderingType(RenderingType type);
  RenderingType getRenderingType() const { return _renderingType; }

  void setPreferredSize(const Size& size) { setContentSize(size); }
  Size getPreferredSize() const { return _contentSize; }
  const Size& getOriginalSize() const { return _originalSize; }

  void setFlippedX(bool flippedX);
  bool isFlippedX() const { return _flippedX; }
  void setFlippedY(bool flippedY);
  bool isFlippedY() const { return _flippedY; }

  void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
  const BlendFunc& getBlendFunc() const { return _blendFunc; }

  void setContentSize(const Size& size) override;
  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

  /** The quads drawn, four vertices each (bottom-left, bottom-right, top-left, top-right). */
  const std::vector<V3F_C4B_T2F>& getVertices() const { return _vertices; }

 protected:
  Scale9Sprite() = default;
  ~Scale9Sprite() override;

  void updateColor() override;

 private:
  void updateQuads();

  Sprite* _scale9Image = nullptr;  // retained; not a child
  Rect _rect;
  bool _rotated = false;
  Rect _capInsets;
  Size _originalSize;
  RenderingType _renderingType = RenderingType::SLICE;
  bool _flippedX = false;
  bool _flippedY = false;
  BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
  std::vector<V3F_C4B_T2F> _vertices;
  std::vector<unsigned short> _indices;
  TrianglesCommand _command;
};

}  // namespace ui
}  // namespace cocos2d
