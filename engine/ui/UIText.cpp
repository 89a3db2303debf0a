/*
 * Wraps a Label as a protected child of a widget and keeps the widget's content size in step with
 * it. The setters for string, font and area end in followText, which takes the label's natural
 * size while the widget follows its text and the stored custom size otherwise. onSizeChanged then
 * either leaves the label at its natural size or wraps it in the area and scales it to fill. The
 * press handlers scale the label up from those stored scales and back.
 */
#include "ui/UIText.h"

#include <new>

#include "2d/CCLabel.h"
#include "platform/CCFileUtils.h"

namespace cocos2d::ui {
namespace {
constexpr int kLabelRendererZ = -1;
constexpr float kSelectedScaleOffset = 0.5f;
}  // namespace

Text* Text::create() {
  auto* widget = new (std::nothrow) Text();
  if (widget && widget->init()) {
    widget->autorelease();
    return widget;
  }
  delete widget;
  return nullptr;
}

// The name is set before the size because the name picks system or TTF font, and the size then
// goes to whichever one was picked.
Text* Text::create(const std::string& textContent, const std::string& fontName, float fontSize) {
  Text* widget = create();
  if (!widget) return nullptr;
  widget->setFontName(fontName);
  widget->setFontSize(fontSize);
  widget->setString(textContent);
  return widget;
}

bool Text::init() {
  _labelRenderer = Label::create();
  addProtectedChild(_labelRenderer, kLabelRendererZ, -1);
  return Widget::init();
}

void Text::setString(const std::string& text) {
  // The same string again causes no relayout and no change of content size.
  if (text == _labelRenderer->getString()) return;
  _labelRenderer->setString(text);
  followText();
}

const std::string& Text::getString() const { return _labelRenderer->getString(); }

void Text::setFontSize(float size) {
  if (_type == Type::SYSTEM) {
    _labelRenderer->setSystemFontSize(size);
  } else {
    TTFConfig config = _labelRenderer->getTTFConfig();
    config.fontSize = size;
    _labelRenderer->setTTFConfig(config);
  }
  // Kept so that a later setFontName gives the new font the same size.
  _fontSize = size;
  followText();
}

void Text::setFontName(const std::string& name) {
  // A name that exists as a file is loaded as a TTF font; any other name is taken as a system
  // font.
  if (FileUtils::getInstance()->isFileExist(name)) {
    TTFConfig config = _labelRenderer->getTTFConfig();
    config.fontFilePath = name;
    config.fontSize = _fontSize;
    _labelRenderer->setTTFConfig(config);
    _type = Type::TTF;
  } else {
    _labelRenderer->setSystemFontName(name);
    _labelRenderer->setSystemFontSize(_fontSize);
    _type = Type::SYSTEM;
  }
  _fontName = name;
  followText();
}

void Text::setTextAreaSize(const Size& size) {
  _labelRenderer->setDimensions(size.width, size.height);
  // The wrap area is set either way, but it becomes the custom size only while the widget does not
  // follow its text.
  if (!_ignoreSize) _customSize = size;
  followText();
}

const Size& Text::getTextAreaSize() const { return _labelRenderer->getDimensions(); }

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
  _labelRenderer->setHorizontalAlignment(alignment);
}

TextHAlignment Text::getTextHorizontalAlignment() const { return _labelRenderer->getHorizontalAlignment(); }

void Text::setTextVerticalAlignment(TextVAlignment alignment) { _labelRenderer->setVerticalAlignment(alignment); }

TextVAlignment Text::getTextVerticalAlignment() const { return _labelRenderer->getVerticalAlignment(); }

void Text::setTextColor(const Color4B& color) { _labelRenderer->setTextColor(color); }

const Color4B& Text::getTextColor() const { return _labelRenderer->getTextColor(); }

void Text::enableShadow(const Color4B& shadowColor, const Size& offset, int blurRadius) {
  _labelRenderer->enableShadow(shadowColor, offset, blurRadius);
}

void Text::enableOutline(const Color4B& outlineColor, int outlineSize) {
  _labelRenderer->enableOutline(outlineColor, outlineSize);
}

void Text::ignoreContentAdaptWithSize(bool ignore) {
  // Only when following is turned on: clearing the dimensions lets the label take its natural,
  // unwrapped size.
  if (ignore && !_ignoreSize) _labelRenderer->setDimensions(0, 0);
  Widget::ignoreContentAdaptWithSize(ignore);
}

Size Text::getVirtualRendererSize() const { return _labelRenderer->getContentSize(); }

Node* Text::getVirtualRenderer() { return _labelRenderer; }

// The text's own size becomes the content size when the widget follows it.
void Text::followText() { setContentSize(_ignoreSize ? getVirtualRendererSize() : _customSize); }

// Following its text, the label keeps its natural size; otherwise it is laid out in the widget's area and
// stretched to it.
void Text::onSizeChanged() {
  if (!_labelRenderer) return;
  if (_ignoreSize) {
    _labelRenderer->setDimensions(0, 0);
    _labelRenderer->setScale(1.0f);
    // These stored scales are what the press handlers return to.
    _normalScaleValueX = _normalScaleValueY = 1.0f;
  } else {
    _labelRenderer->setDimensions(_contentSize.width, _contentSize.height);
    const Size textSize = _labelRenderer->getContentSize();
    // A label with no measured text keeps scale 1 instead of dividing by zero; e.g. an area of
    // 200×50 around text of 100×25 gives scales of 2 and 2.
    if (textSize.width > 0 && textSize.height > 0) {
      _normalScaleValueX = _contentSize.width / textSize.width;
      _normalScaleValueY = _contentSize.height / textSize.height;
    } else {
      _normalScaleValueX = _normalScaleValueY = 1.0f;
    }
    _labelRenderer->setScaleX(_normalScaleValueX);
    _labelRenderer->setScaleY(_normalScaleValueY);
  }
  _labelRenderer->setPosition(_contentSize.width / 2, _contentSize.height / 2);
}

void Text::onPressStateChangedToNormal() {
  if (!_touchScaleChangeEnabled) return;
  _labelRenderer->setScaleX(_normalScaleValueX);
  _labelRenderer->setScaleY(_normalScaleValueY);
}

void Text::onPressStateChangedToPressed() {
  if (!_touchScaleChangeEnabled) return;
  // Pressing adds 0.5 to each stored scale, e.g. 1 becomes 1.5 and 2 becomes 2.5;
  // onPressStateChangedToNormal restores them.
  _labelRenderer->setScaleX(_normalScaleValueX + kSelectedScaleOffset);
  _labelRenderer->setScaleY(_normalScaleValueY + kSelectedScaleOffset);
}

}  // namespace cocos2d::ui
