#include "ui/UILayout.h"

#include <cmath>
#include <new>

#include "2d/CCSprite.h"
#include "ui/UIScale9Sprite.h"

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
    const float opacity = _displayedOpacity / 255.0f;
    const Color4F start(_displayedColor.r / 255.0f, _displayedColor.g / 255.0f, _displayedColor.b / 255.0f, opacity);
    Color4F corners[4] = {start, start, start, start};  // bottom-left, bottom-right, top-left, top-right
    const float length = _along.getLength();
    if (_gradient && length > 0) {
      const Color4F end(_endColor.r / 255.0f, _endColor.g / 255.0f, _endColor.b / 255.0f, opacity);
      // Compressed interpolation: the corners reach the full start and end colours.
      const float c = std::sqrt(2.0f);
      Vec2 u(_along.x / length, _along.y / length);
      u = u * (c / (std::fabs(u.x) + std::fabs(u.y)));
      const float weights[4] = {(c + u.x + u.y) / (2 * c), (c - u.x + u.y) / (2 * c), (c + u.x - u.y) / (2 * c),
                                (c - u.x - u.y) / (2 * c)};
      for (int i = 0; i < 4; ++i) {
        corners[i] = Color4F(start.r + (end.r - start.r) * weights[i], start.g + (end.g - start.g) * weights[i],
                             start.b + (end.b - start.b) * weights[i], opacity);
      }
    }
    const auto toBytes = [this](const Color4F& c) {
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

void Layout::setBackGroundImage(const std::string& fileName, TextureResType texType) {
  if (fileName.empty()) return;
  if (!_backGroundImage) {
    _backGroundImage = Scale9Sprite::create();
    _backGroundImage->setScale9Enabled(false);
    addProtectedChild(_backGroundImage, kBackGroundImageZ, -1);
  }
  _backGroundImageFileName = fileName;
  if (texType == TextureResType::LOCAL) _backGroundImage->initWithFile(fileName);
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
  _backGroundScale9Enabled = enabled;
  if (!_backGroundImage) return;
  _backGroundImage->setScale9Enabled(enabled);
  _backGroundImage->setPreferredSize(enabled ? _contentSize : _backGroundImage->getOriginalSize());
  setBackGroundImageCapInsets(_backGroundImageCapInsets);
}

void Layout::setBackGroundImageCapInsets(const Rect& capInsets) {
  _backGroundImageCapInsets = capInsets;
  if (_backGroundImage && _backGroundScale9Enabled) _backGroundImage->setCapInsets(capInsets);
}

void Layout::setBackGroundColorType(BackGroundColorType type) {
  if (_colorType == type) return;
  if (_colorRender) {
    removeProtectedChild(_colorRender);
    _colorRender = nullptr;
  }
  _colorType = type;
  if (type == BackGroundColorType::NONE) return;
  ColorRenderer* renderer = ColorRenderer::create();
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
  renderer->setColor(gradient ? _gStartColor : _cColor);
  renderer->setOpacity(_cOpacity);
  renderer->setGradient(gradient, _gEndColor, _alongVector);
}

}  // namespace cocos2d::ui
