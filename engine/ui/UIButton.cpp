/*
 * Builds a button from three Scale9Sprite renderers (normal, pressed, disabled) placed beneath an
 * optional Label title, all centred in the content size. Loading the normal image sets both the
 * content size and the custom size, while the other two images only follow the size. The
 * press-state handlers choose which renderer shows, and zoom the normal one when no pressed image
 * is loaded. Title setters create the label on demand, and a button that follows its renderer size
 * and has no normal image takes the text's size.
 */
#include "ui/UIButton.h"

#include <algorithm>
#include <cctype>
#include <new>

#include "2d/CCLabel.h"
#include "platform/CCFileUtils.h"

#include "ui/UIScale9Sprite.h"
#include "ui/UIWidgetTexture.h"

namespace cocos2d::ui {
namespace {
// The renderers at -2 draw beneath the title at -1.
constexpr int kRendererZ = -2;
constexpr int kTitleRendererZ = -1;

Scale9Sprite* addRenderer(ProtectedNode* parent) {
  Scale9Sprite* renderer = Scale9Sprite::create();
  renderer->setRenderingType(Scale9Sprite::RenderingType::SIMPLE);
  parent->addProtectedChild(renderer, kRendererZ, -1);
  return renderer;
}
}  // namespace

Button* Button::create() {
  auto* widget = new (std::nothrow) Button();
  if (widget && widget->init()) {
    widget->autorelease();
    return widget;
  }
  delete widget;
  return nullptr;
}

Button* Button::create(const std::string& normalImage, const std::string& selectedImage,
                       const std::string& disableImage, TextureResType texType) {
  Button* widget = create();
  if (widget) widget->loadTextures(normalImage, selectedImage, disableImage, texType);
  return widget;
}

bool Button::init() {
  _buttonNormalRenderer = addRenderer(this);
  _buttonClickedRenderer = addRenderer(this);
  _buttonDisabledRenderer = addRenderer(this);
  if (!Widget::init()) return false;
  setTouchEnabled(true);
  return true;
}

void Button::loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled,
                          TextureResType texType) {
  loadTextureNormal(normal, texType);
  loadTexturePressed(selected, texType);
  loadTextureDisabled(disabled, texType);
}

void Button::loadTextureNormal(const std::string& normal, TextureResType texType) {
  // An empty name or a failed load counts as not loaded and leaves a zero size.
  _normalTextureLoaded = !normal.empty() && loadScale9Texture(_buttonNormalRenderer, normal, texType);
  _normalTextureSize = _normalTextureLoaded ? _buttonNormalRenderer->getOriginalSize() : Size::ZERO;
  // The new image's size becomes the custom size too.
  _customSize = _normalTextureSize;
  // Both branches now yield the normal image's size.
  setContentSize(_ignoreSize ? _normalTextureSize : _customSize);
}

void Button::loadTexturePressed(const std::string& selected, TextureResType texType) {
  _pressedTextureLoaded = !selected.empty() && loadScale9Texture(_buttonClickedRenderer, selected, texType);
  // Gives the new renderer the current content size and centre.
  onSizeChanged();
}

void Button::loadTextureDisabled(const std::string& disabled, TextureResType texType) {
  _disabledTextureLoaded = !disabled.empty() && loadScale9Texture(_buttonDisabledRenderer, disabled, texType);
  onSizeChanged();
}

void Button::setScale9Enabled(bool enabled) {
  if (_scale9Enabled == enabled) return;
  _scale9Enabled = enabled;
  for (Scale9Sprite* renderer : {_buttonNormalRenderer, _buttonClickedRenderer, _buttonDisabledRenderer})
    renderer->setScale9Enabled(enabled);
  if (_scale9Enabled) {
    // ignoreContentAdaptWithSize(false) overwrites _prevIgnoreSize, so the earlier setting is
    // saved and restored for the later switch back.
    const bool ignoreBefore = _ignoreSize;
    ignoreContentAdaptWithSize(false);
    _prevIgnoreSize = ignoreBefore;
  } else {
    ignoreContentAdaptWithSize(_prevIgnoreSize);
  }
  // Re-applies the insets, which setCapInsets skips while scale9 is off.
  setCapInsets(_capInsets);
  _brightStyle = BrightStyle::NONE;
  setBright(_bright);
}

void Button::setCapInsets(const Rect& capInsets) {
  _capInsets = capInsets;
  if (!_scale9Enabled) return;
  for (Scale9Sprite* renderer : {_buttonNormalRenderer, _buttonClickedRenderer, _buttonDisabledRenderer})
    renderer->setCapInsets(capInsets);
}

void Button::ignoreContentAdaptWithSize(bool ignore) {
  // While scale9 is on, only requests to stop ignoring the size pass through.
  if (!_scale9Enabled || !ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    _prevIgnoreSize = ignore;
  }
}

Size Button::getVirtualRendererSize() const {
  // The title's size stands in only when no normal image is loaded and the text is non-empty.
  if (_titleRenderer && !_normalTextureLoaded && !_titleRenderer->getString().empty())
    return _titleRenderer->getContentSize();
  return _normalTextureSize;
}

void Button::createTitleRenderer() {
  _titleRenderer = Label::create();
  _titleRenderer->setAnchorPoint(Vec2(0.5f, 0.5f));
  addProtectedChild(_titleRenderer, kTitleRendererZ, -1);
  _titleRenderer->setPosition(_contentSize.width / 2, _contentSize.height / 2);
}

// A button without an image that follows its size takes its title's.
void Button::followTitle() {
  if (_ignoreSize) setContentSize(getVirtualRendererSize());
}

void Button::setTitleText(const std::string& text) {
  // Setting empty text on a button without a title returns here without creating a label.
  if (text == getTitleText()) return;
  if (!_titleRenderer) createTitleRenderer();
  _titleRenderer->setString(text);
  // Re-applies the stored font size to the label.
  setTitleFontSize(_fontSize);
  followTitle();
}

std::string Button::getTitleText() const { return _titleRenderer ? _titleRenderer->getString() : std::string(); }

void Button::setTitleColor(const Color3B& color) {
  if (!_titleRenderer) createTitleRenderer();
  _titleRenderer->setTextColor(Color4B(color.r, color.g, color.b, 255));
}

Color3B Button::getTitleColor() const {
  if (!_titleRenderer) return Color3B::WHITE;
  const Color4B& color = _titleRenderer->getTextColor();
  return Color3B(color.r, color.g, color.b);
}

void Button::setTitleFontSize(float size) {
  if (!_titleRenderer) createTitleRenderer();
  _fontSize = size;
  // For a bitmap font only _fontSize is stored.
  if (_fontType == FontType::SYSTEM) {
    _titleRenderer->setSystemFontSize(size);
  } else if (_fontType == FontType::TTF) {
    TTFConfig config = _titleRenderer->getTTFConfig();
    config.fontSize = size;
    _titleRenderer->setTTFConfig(config);
  }
  if (_fontType != FontType::BMFONT) followTitle();  // a bitmap font has one size
}

void Button::setTitleFontName(const std::string& fontName) {
  if (!_titleRenderer) createTitleRenderer();
  // An existing file is treated as a font file: a name containing ".fnt" in any case, such as
  // "Title.FNT", is a bitmap font, and any other is TTF. A name that is not a file becomes a
  // system font.
  if (FileUtils::getInstance()->isFileExist(fontName)) {
    std::string lower = fontName;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.find(".fnt") != std::string::npos) {
      _titleRenderer->setBMFontFilePath(fontName);
      _fontType = FontType::BMFONT;
    } else {
      TTFConfig config = _titleRenderer->getTTFConfig();
      config.fontFilePath = fontName;
      config.fontSize = _fontSize;
      _titleRenderer->setTTFConfig(config);
      _fontType = FontType::TTF;
    }
  } else {
    _titleRenderer->setSystemFontName(fontName);
    _titleRenderer->setSystemFontSize(_fontSize);
    _fontType = FontType::SYSTEM;
  }
  _fontName = fontName;
  followTitle();
}

Node* Button::getVirtualRenderer() {
  // Not bright means the disabled renderer, whatever the press state.
  if (!_bright) return _buttonDisabledRenderer;
  return _brightStyle == BrightStyle::HIGHLIGHT ? _buttonClickedRenderer : _buttonNormalRenderer;
}

void Button::onPressStateChangedToNormal() {
  _buttonNormalRenderer->setVisible(true);
  _buttonClickedRenderer->setVisible(false);
  _buttonDisabledRenderer->setVisible(false);
  _buttonNormalRenderer->setScale(1.0f);
}

void Button::onPressStateChangedToPressed() {
  _buttonDisabledRenderer->setVisible(false);
  if (_pressedTextureLoaded) {
    _buttonNormalRenderer->setVisible(false);
    _buttonClickedRenderer->setVisible(true);
  } else {
    // No pressed image: the normal one zooms.
    _buttonNormalRenderer->setVisible(true);
    _buttonClickedRenderer->setVisible(true);
    _buttonNormalRenderer->setScale(1.0f + _zoomScale);
  }
}

void Button::onPressStateChangedToDisabled() {
  // Without a disabled image the normal renderer's visibility is left as it was.
  if (_disabledTextureLoaded) {
    _buttonNormalRenderer->setVisible(false);
    _buttonDisabledRenderer->setVisible(true);
  }
  _buttonClickedRenderer->setVisible(false);
  _buttonNormalRenderer->setScale(1.0f);
  _buttonClickedRenderer->setScale(1.0f);
}

void Button::onSizeChanged() {
  if (!_buttonNormalRenderer) return;
  for (Scale9Sprite* renderer : {_buttonNormalRenderer, _buttonClickedRenderer, _buttonDisabledRenderer}) {
    // Each renderer is stretched to the content size and centred, so 120 x 40 places it at (60,
    // 20).
    renderer->setPreferredSize(_contentSize);
    renderer->setPosition(_contentSize.width / 2, _contentSize.height / 2);
  }
  if (_titleRenderer) _titleRenderer->setPosition(_contentSize.width / 2, _contentSize.height / 2);
}

void Button::updateFlippedX() {
  // All three renderers are flipped, so a change of state keeps the flip.
  for (Scale9Sprite* renderer : {_buttonNormalRenderer, _buttonClickedRenderer, _buttonDisabledRenderer})
    renderer->setFlippedX(_flippedX);
}

void Button::updateFlippedY() {
  for (Scale9Sprite* renderer : {_buttonNormalRenderer, _buttonClickedRenderer, _buttonDisabledRenderer})
    renderer->setFlippedY(_flippedY);
}

}  // namespace cocos2d::ui
