/*
 * Implements the container widget's drawing. A background colour node (a private Sprite subclass
 * at z -2) and a background image (a Scale9Sprite at z -1) are created on demand as protected
 * children and resized in onSizeChanged. The colour setters only store values and call
 * updateBackGroundColor, which pushes all of them at once, so they may be called in any order,
 * even before a colour type exists. Clipping wraps the normal visit in two custom render commands:
 * the first saves the GL scissor state and sets a box from getClippingRect, and the second
 * restores that state.
 */
#include "ui/UILayout.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "2d/CCSprite.h"
#include "base/CCDirector.h"
#include "platform/CCGL.h"
#include "platform/CCGLView.h"
#include "renderer/CCRenderer.h"
#include "ui/UIScale9Sprite.h"
#include "ui/UIWidgetTexture.h"

namespace cocos2d::ui {
namespace {

constexpr int kBackGroundColorZ = -2;
constexpr int kBackGroundImageZ = -1;

// The background colour: the engine's white texture over the layout's rectangle, one colour per corner
// (a gradient interpolates between its start and end colours along its direction).
class ColorRenderer : public Sprite {
 public:
  static ColorRenderer* create() {
    auto* renderer = new (std::nothrow) ColorRenderer();
    if (renderer && renderer->init()) {
      renderer->autorelease();
      return renderer;
    }
    delete renderer;
    return nullptr;
  }

  bool init() override {
    if (!Sprite::init()) return false;
    setAnchorPoint(Vec2::ZERO);
    return true;
  }

  void setSize(const Size& size) {
    // The colours are recomputed after every change of rectangle, so a resize keeps the gradient.
    setTextureRect(Rect(Vec2::ZERO, size));
    updateColor();
  }

  void setGradient(bool gradient, const Color3B& endColor, const Vec2& along) {
    _gradient = gradient;
    _endColor = endColor;
    _along = along;
    updateColor();
  }

 protected:
  void updateColor() override {
    // Each corner is computed in floats from 0 to 1, then converted to bytes in toBytes.
    const float opacity = _displayedOpacity / 255.0f;
    const Color4F start(_displayedColor.r / 255.0f, _displayedColor.g / 255.0f, _displayedColor.b / 255.0f, opacity);
    Color4F corners[4] = {start, start, start, start};  // bottom-left, bottom-right, top-left, top-right
    const float length = _along.getLength();
    if (_gradient && length > 0) {
      const Color4F end(_endColor.r / 255.0f, _endColor.g / 255.0f, _endColor.b / 255.0f, opacity);
      // Compressed interpolation: the corners reach the full start and end colours.
      const float c = std::sqrt(2.0f);
      Vec2 u(_along.x / length, _along.y / length);
      // Scaling u so that |u.x| + |u.y| equals √2 makes the extreme weights exactly 0 and 1. For
      // the default (0, -1), u becomes (0, -√2) and the weights are 0, 0, 1, 1: both bottom
      // corners take the start colour and both top corners the end colour. For (1, 1) they are 1,
      // 0.5, 0.5, 0.
      u = u * (c / (std::fabs(u.x) + std::fabs(u.y)));
      const float weights[4] = {(c + u.x + u.y) / (2 * c), (c - u.x + u.y) / (2 * c), (c + u.x - u.y) / (2 * c),
                                (c - u.x - u.y) / (2 * c)};
      for (int i = 0; i < 4; ++i) {
        corners[i] = Color4F(start.r + (end.r - start.r) * weights[i], start.g + (end.g - start.g) * weights[i],
                             start.b + (end.b - start.b) * weights[i], opacity);
      }
    }
    const auto toBytes = [this](const Color4F& c) {
      // With opacity modifying RGB, the colour channels are premultiplied by alpha; e.g. red at
      // alpha 0.5 becomes 127.
      const float premultiply = _opacityModifyRGB ? c.a : 1.0f;
      return Color4B(GLubyte(c.r * premultiply * 255), GLubyte(c.g * premultiply * 255),
                     GLubyte(c.b * premultiply * 255), GLubyte(c.a * 255));
    };
    _quad.bl.colors = toBytes(corners[0]);
    _quad.br.colors = toBytes(corners[1]);
    _quad.tl.colors = toBytes(corners[2]);
    _quad.tr.colors = toBytes(corners[3]);
  }

 private:
  bool _gradient = false;
  Color3B _endColor = Color3B::WHITE;
  Vec2 _along{0.0f, -1.0f};
};

}  // namespace

Layout* Layout::create() {
  auto* layout = new (std::nothrow) Layout();
  if (layout && layout->init()) {
    layout->autorelease();
    return layout;
  }
  delete layout;
  return nullptr;
}

bool Layout::init() {
  if (!Widget::init()) return false;
  // A layout never follows a texture's size; it keeps the size it is given, starting from zero.
  ignoreContentAdaptWithSize(false);
  setContentSize(Size::ZERO);
  setAnchorPoint(Vec2::ZERO);
  return true;
}

void Layout::onSizeChanged() {
  if (_colorRender) static_cast<ColorRenderer*>(_colorRender)->setSize(_contentSize);
  if (_backGroundImage) {
    _backGroundImage->setPosition(_contentSize.width / 2, _contentSize.height / 2);
    if (_backGroundScale9Enabled) _backGroundImage->setPreferredSize(_contentSize);
  }
}

Rect Layout::getClippingRect() const {
  // All four corners are transformed, so a rotated or scaled layout clips to its axis-aligned
  // bounding box in the world.
  const Vec2 corners[4] = {convertToWorldSpace(Vec2::ZERO), convertToWorldSpace(Vec2(_contentSize.width, 0)),
                           convertToWorldSpace(Vec2(0, _contentSize.height)),
                           convertToWorldSpace(Vec2(_contentSize.width, _contentSize.height))};
  float left = corners[0].x, right = left, bottom = corners[0].y, top = bottom;
  for (const Vec2& corner : corners) {
    left = std::min(left, corner.x);
    right = std::max(right, corner.x);
    bottom = std::min(bottom, corner.y);
    top = std::max(top, corner.y);
  }
  Rect clip(left, bottom, right - left, top - bottom);
  // Only the nearest clipping Layout ancestor is used. Its rectangle comes from the same method,
  // so the intersection carries up the whole chain.
  for (const Node* parent = getParent(); parent; parent = parent->getParent()) {
    const auto* layout = dynamic_cast<const Layout*>(parent);
    if (!layout || !layout->isClippingEnabled()) continue;
    const Rect outer = layout->getClippingRect();
    const float x0 = std::max(clip.getMinX(), outer.getMinX()), x1 = std::min(clip.getMaxX(), outer.getMaxX());
    const float y0 = std::max(clip.getMinY(), outer.getMinY()), y1 = std::min(clip.getMaxY(), outer.getMaxY());
    // Disjoint rectangles give zero width or height rather than a negative one. Example: 0..100
    // inside 50..200 gives 50..100, while 0..40 inside 50..200 gives width 0.
    clip.setRect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
    break;  // the outer rectangle already lies within its own clipping ancestors
  }
  return clip;
}

// Clipping brackets the drawing of the layout and everything below it with a scissor rectangle.
void Layout::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
  // An invisible layout queues nothing, so neither it nor its children are drawn.
  if (!_visible) return;
  if (!_clippingEnabled || !renderer) {
    ProtectedNode::visit(renderer, parentTransform, parentFlags);
    return;
  }
  // Both commands take the layout's global z order, so the renderer places them around the
  // children's draw commands.
  _beforeVisitCmdScissor.init(_globalZOrder);
  _beforeVisitCmdScissor.func = [this] { onBeforeVisitScissor(); };
  renderer->addCommand(&_beforeVisitCmdScissor);
  ProtectedNode::visit(renderer, parentTransform, parentFlags);
  _afterVisitCmdScissor.init(_globalZOrder);
  _afterVisitCmdScissor.func = [this] { onAfterVisitScissor(); };
  renderer->addCommand(&_afterVisitCmdScissor);
}

void Layout::onBeforeVisitScissor() {
  // The state at draw time is saved so that onAfterVisitScissor can return to it exactly.
  _scissorOldState = glIsEnabled(GL_SCISSOR_TEST);
  if (_scissorOldState) glGetIntegerv(GL_SCISSOR_BOX, _scissorOldBox);
  const Rect clip = getClippingRect();
  // World points to framebuffer pixels: through the view's scale and viewport, or the content scale.
  Director* director = Director::getInstance();
  float scaleX = director->getContentScaleFactor(), scaleY = scaleX;
  Vec2 origin;
  if (GLView* view = director->getOpenGLView()) {
    scaleX = view->getScaleX();
    scaleY = view->getScaleY();
    origin = view->getViewPortRect().origin;
  }
  glEnable(GL_SCISSOR_TEST);
  // Flooring the origin and ceiling the size round the box outward. Example: x 10.2 with scale 2
  // and viewport x 5 gives 25; width 10.3 gives 21 pixels.
  glScissor(GLint(std::floor(clip.origin.x * scaleX + origin.x)), GLint(std::floor(clip.origin.y * scaleY + origin.y)),
            GLsizei(std::ceil(clip.size.width * scaleX)), GLsizei(std::ceil(clip.size.height * scaleY)));
}

void Layout::onAfterVisitScissor() {
  // An enclosing scissor box is restored rather than disabled, so an outer clip stays in force for
  // later draws.
  if (_scissorOldState) {
    glScissor(_scissorOldBox[0], _scissorOldBox[1], _scissorOldBox[2], _scissorOldBox[3]);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
}

void Layout::setBackGroundImage(const std::string& fileName, TextureResType texType) {
  // An empty name leaves the current image as it is.
  if (fileName.empty()) return;
  if (!_backGroundImage) {
    _backGroundImage = Scale9Sprite::create();
    _backGroundImage->setScale9Enabled(false);
    addProtectedChild(_backGroundImage, kBackGroundImageZ, -1);
  }
  _backGroundImageFileName = fileName;
  loadScale9Texture(_backGroundImage, fileName, texType);
  // The image fills the layout only when sliced; otherwise it keeps its texture size, centred by
  // the next line.
  if (_backGroundScale9Enabled) _backGroundImage->setPreferredSize(_contentSize);
  _backGroundImageTextureSize = _backGroundImage->getOriginalSize();
  _backGroundImage->setPosition(_contentSize.width / 2, _contentSize.height / 2);
}

void Layout::removeBackGroundImage() {
  if (!_backGroundImage) return;
  removeProtectedChild(_backGroundImage);
  _backGroundImage = nullptr;
  _backGroundImageFileName.clear();
  _backGroundImageTextureSize = Size::ZERO;
}

void Layout::setBackGroundImageScale9Enabled(bool enabled) {
  if (_backGroundScale9Enabled == enabled) return;
  // The flag is stored even without an image.
  _backGroundScale9Enabled = enabled;
  if (!_backGroundImage) return;
  _backGroundImage->setScale9Enabled(enabled);
  // Switching slicing off shrinks the image back to its texture's size.
  _backGroundImage->setPreferredSize(enabled ? _contentSize : _backGroundImage->getOriginalSize());
  setBackGroundImageCapInsets(_backGroundImageCapInsets);
}

void Layout::setBackGroundImageCapInsets(const Rect& capInsets) {
  _backGroundImageCapInsets = capInsets;
  if (_backGroundImage && _backGroundScale9Enabled) _backGroundImage->setCapInsets(capInsets);
}

void Layout::setBackGroundColorType(BackGroundColorType type) {
  if (_colorType == type) return;
  // Any change of type throws the old renderer away; NONE leaves none, and the getter then returns
  // null.
  if (_colorRender) {
    removeProtectedChild(_colorRender);
    _colorRender = nullptr;
  }
  _colorType = type;
  if (type == BackGroundColorType::NONE) return;
  ColorRenderer* renderer = ColorRenderer::create();
  // A new renderer starts at the layout's size and takes every stored colour value in
  // updateBackGroundColor.
  renderer->setSize(_contentSize);
  _colorRender = renderer;
  addProtectedChild(_colorRender, kBackGroundColorZ, -1);
  updateBackGroundColor();
}

void Layout::setBackGroundColor(const Color3B& color) {
  _cColor = color;
  updateBackGroundColor();
}

void Layout::setBackGroundColor(const Color3B& startColor, const Color3B& endColor) {
  _gStartColor = startColor;
  _gEndColor = endColor;
  updateBackGroundColor();
}

void Layout::setBackGroundColorOpacity(GLubyte opacity) {
  _cOpacity = opacity;
  updateBackGroundColor();
}

void Layout::setBackGroundColorVector(const Vec2& vector) {
  _alongVector = vector;
  updateBackGroundColor();
}

void Layout::updateBackGroundColor() {
  auto* renderer = static_cast<ColorRenderer*>(_colorRender);
  if (!renderer) return;
  const bool gradient = _colorType == BackGroundColorType::GRADIENT;
  // A solid colour uses _cColor; a gradient starts from _gStartColor. setGradient(false) makes all
  // four corners one colour.
  renderer->setColor(gradient ? _gStartColor : _cColor);
  renderer->setOpacity(_cOpacity);
  renderer->setGradient(gradient, _gEndColor, _alongVector);
}

}  // namespace cocos2d::ui
