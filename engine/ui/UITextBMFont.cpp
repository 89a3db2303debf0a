/*
 * Shows a string in a bitmap font through a Label child, keeping the string in _stringValue so
 * that it survives until a font file loads. setFntFile and setString push the text to the label.
 * They then call setContentSize, giving it the label's size while content adaptation is ignored
 * and the last custom size otherwise. Widget::setContentSize then runs onSizeChanged, which scales
 * the label and centres it.
 */
#include "ui/UITextBMFont.h"

#include <new>

#include "2d/CCLabel.h"

namespace cocos2d::ui {
namespace {
constexpr int kLabelRendererZ = -1;
}

TextBMFont* TextBMFont::create() {
  auto* widget = new (std::nothrow) TextBMFont();
  if (widget && widget->init()) {
    widget->autorelease();
    return widget;
  }
  delete widget;
  return nullptr;
}

TextBMFont* TextBMFont::create(const std::string& text, const std::string& filename) {
  TextBMFont* widget = create();
  if (!widget) return nullptr;
  widget->setFntFile(filename);
  widget->setString(text);
  return widget;
}

bool TextBMFont::init() {
  // The label is created before Widget::init because init's ignoreContentAdaptWithSize call
  // reaches getVirtualRendererSize, and that reads this label.
  _labelBMFontRenderer = Label::create();
  addProtectedChild(_labelBMFontRenderer, kLabelRendererZ, -1);
  return Widget::init();
}

void TextBMFont::setFntFile(const std::string& fileName) {
  if (fileName.empty()) return;
  _fntFileName = fileName;
  _fntFileHasInit = _labelBMFontRenderer->setBMFontFilePath(fileName);
  // A font that fails to load blanks the label, while _stringValue keeps the text for a later
  // font.
  _labelBMFontRenderer->setString(_fntFileHasInit ? _stringValue : std::string());
  setContentSize(_ignoreSize ? getVirtualRendererSize() : _customSize);
}

void TextBMFont::setString(const std::string& value) {
  if (value == _stringValue) return;
  _stringValue = value;
  if (!_fntFileHasInit) return;
  _labelBMFontRenderer->setString(value);
  setContentSize(_ignoreSize ? getVirtualRendererSize() : _customSize);
}

Size TextBMFont::getVirtualRendererSize() const { return _labelBMFontRenderer->getContentSize(); }

Node* TextBMFont::getVirtualRenderer() { return _labelBMFontRenderer; }

void TextBMFont::onSizeChanged() {
  if (!_labelBMFontRenderer) return;
  if (_ignoreSize) {
    _labelBMFontRenderer->setScale(1.0f);
  } else {
    const Size textSize = _labelBMFontRenderer->getContentSize();
    // An empty label has zero size, so scaling is skipped to avoid dividing by zero. Otherwise a
    // 50x20 label in a 100x40 widget is scaled by 2 on each axis.
    if (textSize.width > 0 && textSize.height > 0) {
      _labelBMFontRenderer->setScaleX(_contentSize.width / textSize.width);
      _labelBMFontRenderer->setScaleY(_contentSize.height / textSize.height);
    } else {
      _labelBMFontRenderer->setScale(1.0f);
    }
  }
  _labelBMFontRenderer->setPosition(_contentSize.width / 2, _contentSize.height / 2);
}

}  // namespace cocos2d::ui
