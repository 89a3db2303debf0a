#pragma once

#include <string>

#include "renderer/CCCustomCommand.h"
#include "ui/UIWidget.h"

namespace cocos2d {
namespace ui {

class Scale9Sprite;

/** A container widget (the editor's "Panel"): an optional background colour (solid or a gradient) under
    an optional background image, drawn behind its children. Anchor (0, 0); its size is the one given.
    With clipping on, it and its children draw only inside its rectangle on screen (its bounding box in
    the world, within any clipping layout around it), and touches outside it do not reach the widgets
    inside it. */
class Layout : public Widget {
 public:
  enum class BackGroundColorType { NONE, SOLID, GRADIENT };

  static Layout* create();
  bool init() override;

  /** A missing file or frame leaves no image. */
  void setBackGroundImage(const std::string& fileName, TextureResType texType = TextureResType::LOCAL);
  void removeBackGroundImage();
  /** Sliced, the image fills the layout; otherwise it keeps its own size, centred. */
  void setBackGroundImageScale9Enabled(bool enabled);
  bool isBackGroundImageScale9Enabled() const { return _backGroundScale9Enabled; }
  void setBackGroundImageCapInsets(const Rect& capInsets);
  const Rect& getBackGroundImageCapInsets() const { return _backGroundImageCapInsets; }
  const Size& getBackGroundImageTextureSize() const { return _backGroundImageTextureSize; }
  Scale9Sprite* getBackGroundImage() const { return _backGroundImage; }

  void setBackGroundColorType(BackGroundColorType type);
  BackGroundColorType getBackGroundColorType() const { return _colorType; }
  void setBackGroundColor(const Color3B& color);
  const Color3B& getBackGroundColor() const { return _cColor; }
  void setBackGroundColor(const Color3B& startColor, const Color3B& endColor);
  const Color3B& getBackGroundStartColor() const { return _gStartColor; }
  const Color3B& getBackGroundEndColor() const { return _gEndColor; }
  void setBackGroundColorOpacity(GLubyte opacity);
  GLubyte getBackGroundColorOpacity() const { return _cOpacity; }
  /** The gradient's direction, start colour to end colour. */
  void setBackGroundColorVector(const Vec2& vector);
  const Vec2& getBackGroundColorVector() const { return _alongVector; }
  /** The node drawing the background colour; null with no colour type. */
  Node* getBackGroundColorRenderer() const { return _colorRender; }

  void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
  bool isClippingEnabled() const override { return _clippingEnabled; }
  /** The rectangle it clips to, in world coordinates. */
  Rect getClippingRect() const;

  void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
  using ProtectedNode::visit;

 protected:
  Layout() = default;

  void onSizeChanged() override;

 private:
  void updateBackGroundColor();
  void onBeforeVisitScissor();
  void onAfterVisitScissor();

  Scale9Sprite* _backGroundImage = nullptr;  // protected child
  std::string _backGroundImageFileName;
  bool _backGroundScale9Enabled = false;
  Rect _backGroundImageCapInsets;
  Size _backGroundImageTextureSize;
  Node* _colorRender = nullptr;  // protected child
  BackGroundColorType _colorType = BackGroundColorType::NONE;
  Color3B _cColor = Color3B::WHITE;
  Color3B _gStartColor = Color3B::WHITE;
  Color3B _gEndColor = Color3B::WHITE;
  Vec2 _alongVector{0.0f, -1.0f};
  GLubyte _cOpacity = 255;
  bool _clippingEnabled = false;
  CustomCommand _beforeVisitCmdScissor;
  CustomCommand _afterVisitCmdScissor;
  bool _scissorOldState = false;
  int _scissorOldBox[4] = {0, 0, 0, 0};
};

}  // namespace ui
}  // namespace cocos2d
