/*
 * Holds a text input widget's text in _inputText and mirrors it into a Label child through
 * updateRenderer. The label shows the place-holder, the text, or one style string per character in
 * password mode. Touches attach or detach the input method. The input method's calls (insertText,
 * deleteBackward, controlKey) edit the text and set pending flags, and update, scheduled from
 * onEnter, turns those flags into event callbacks on the next tick. Maximum lengths are counted in
 * UTF-8 characters, using utf8Prefix to cut.
 */
#include "ui/UITextField.h"

#include <new>

#include "2d/CCLabel.h"
#include "base/CCDirector.h"
#include "base/ccUTF8.h"
#include "platform/CCFileUtils.h"
#include "platform/CCGLView.h"

namespace cocos2d::ui {
namespace {

constexpr int kTextRendererZ = -1;

// The first count UTF-8 characters of text.
std::string utf8Prefix(const std::string& text, long count) {
  std::size_t end = 0;
  for (long seen = 0; end < text.size(); ++end) {
    // Only lead bytes (not of the form 10xxxxxx) are counted, and the cut falls before the lead
    // byte of character count+1. For "héllo" and count 2 it stops at byte 3 and returns "hé"; a
    // count at or above the character count keeps the whole text.
    if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && seen++ == count) break;
  }
  return text.substr(0, end);
}

void setKeyboardOpen(bool open) {
  // Does nothing when the director has no GL view.
  if (GLView* view = Director::getInstance()->getOpenGLView()) view->setIMEKeyboardState(open);
}

}  // namespace

TextField* TextField::create() {
  auto* widget = new (std::nothrow) TextField();
  if (widget && widget->init()) {
    widget->autorelease();
    return widget;
  }
  delete widget;
  return nullptr;
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
  TextField* widget = create();
  if (!widget) return nullptr;
  // The font name goes first, because setFontName picks TrueType or the system font with the
  // current size. setFontSize then sets the size on whichever was picked; the size is truncated,
  // so 12.7 becomes 12.
  widget->setFontName(fontName);
  widget->setFontSize(int(fontSize));
  widget->setPlaceHolder(placeholder);
  return widget;
}

bool TextField::init() {
  _textRenderer = Label::create();
  if (!_textRenderer) return false;
  addProtectedChild(_textRenderer, kTextRendererZ, -1);
  if (!Widget::init()) return false;
  // Installs the touch listener through which onTouchBegan attaches and detaches the input method.
  setTouchEnabled(true);
  // Shows the empty place-holder and, with ignoring on, sizes the field to the label.
  updateRenderer();
  return true;
}

// A field that goes away while attached gives the keyboard up without reporting it.
TextField::~TextField() {
  if (_attached) setKeyboardOpen(false);
}

void TextField::onEnter() {
  Widget::onEnter();
  // update is what reports the pending input method events, so without this schedule the event
  // callback is never called.
  scheduleUpdate();
}

// ---- text and looks

void TextField::setPlaceHolder(const std::string& value) {
  _placeHolder = value;
  updateRenderer();
}

void TextField::setPlaceHolderColor(const Color3B& color) {
  setPlaceHolderColor(Color4B(color.r, color.g, color.b, 255));
}

void TextField::setPlaceHolderColor(const Color4B& color) {
  _placeHolderColor = color;
  updateRenderer();
}

void TextField::setTextColor(const Color4B& color) {
  _textColor = color;
  updateRenderer();
}

void TextField::setString(const std::string& text) {
  // With max length 3 enabled, "abcdef" is stored as "abc".
  _inputText = _maxLengthEnabled ? utf8Prefix(text, _maxLength) : text;
  updateRenderer();
}

int TextField::getStringLength() const { return int(StringUtils::getCharacterCountInUTF8String(_inputText)); }

// The size goes to the font in use, without looking the font up again.
void TextField::setFontSize(int size) {
  _fontSize = size;
  // Reads the type the label already has, so a size change keeps whichever font setFontName chose.
  if (_textRenderer->getLabelType() == Label::LabelType::TTF) {
    TTFConfig config = _textRenderer->getTTFConfig();
    config.fontSize = float(size);
    _textRenderer->setTTFConfig(config);
  } else {
    _textRenderer->setSystemFontSize(float(size));
  }
  updateRenderer();
}

void TextField::setFontName(const std::string& name) {
  _fontName = name;
  if (FileUtils::getInstance()->isFileExist(name)) {
    TTFConfig config = _textRenderer->getTTFConfig();
    config.fontFilePath = name;
    config.fontSize = float(_fontSize);
    _textRenderer->setTTFConfig(config);
  } else {
    _textRenderer->setSystemFontName(name);
    _textRenderer->setSystemFontSize(float(_fontSize));
  }
  updateRenderer();
}

void TextField::setMaxLengthEnabled(bool enabled) { _maxLengthEnabled = enabled; }

void TextField::setMaxLength(int length) {
  // A negative length becomes 0. The current text goes back through setString, which cuts it only
  // while max length is enabled.
  _maxLength = length < 0 ? 0 : length;
  setString(_inputText);
}

void TextField::setPasswordEnabled(bool enabled) {
  _passwordEnabled = enabled;
  updateRenderer();
}

void TextField::setPasswordStyleText(const std::string& styleText) {
  // Only a single byte in 33..126 is taken, so a space, multi-byte characters and the empty string
  // are rejected.
  if (styleText.size() != 1 || styleText[0] < 33 || styleText[0] > 126) return;
  _passwordStyleText = styleText;
  updateRenderer();
}

// The label shows the place-holder while the text is empty, else the text (one style string per
// character in password mode).
void TextField::updateRenderer() {
  if (!_textRenderer) return;
  if (_inputText.empty()) {
    _textRenderer->setString(_placeHolder);
    _textRenderer->setTextColor(_placeHolderColor);
  } else {
    std::string shown;
    if (_passwordEnabled) {
      // One style string is added per UTF-8 character, not per byte, so "hé" shows two.
      for (long i = StringUtils::getCharacterCountInUTF8String(_inputText); i > 0; --i) shown += _passwordStyleText;
    } else {
      shown = _inputText;
    }
    _textRenderer->setString(shown);
    _textRenderer->setTextColor(_textColor);
  }
  // With ignoring on, the field takes the label's new size (setContentSize also runs
  // onSizeChanged). Otherwise the fixed size is only re-applied to the label.
  if (_ignoreSize) setContentSize(getVirtualRendererSize());
  else onSizeChanged();
}

Size TextField::getVirtualRendererSize() const { return _textRenderer ? _textRenderer->getContentSize() : Size::ZERO; }

Node* TextField::getVirtualRenderer() { return _textRenderer; }

void TextField::onSizeChanged() {
  if (!_textRenderer) return;
  // A fixed size becomes the label's layout box; while ignoring, the label keeps its natural size.
  if (!_ignoreSize) _textRenderer->setDimensions(_contentSize.width, _contentSize.height);
  _textRenderer->setPosition(_contentSize.width / 2, _contentSize.height / 2);
}

// ---- input method

bool TextField::onTouchBegan(Touch* touch, Event* event) {
  const bool pass = Widget::onTouchBegan(touch, event);
  // Widget::onTouchBegan set _hitted, so a touch that misses the field, or reaches it while it is
  // hidden or disabled, detaches it.
  if (_hitted)
    attachWithIME();
  else
    detachWithIME();
  return pass;
}

bool TextField::attachWithIME() {
  const bool attached = IMEDelegate::attachWithIME();
  // The keyboard is opened only when the base attach reports success.
  if (attached) setKeyboardOpen(true);
  return attached;
}

bool TextField::detachWithIME() {
  const bool detached = IMEDelegate::detachWithIME();
  if (detached) setKeyboardOpen(false);
  return detached;
}

void TextField::didAttachWithIME() {
  _attached = true;
  _attachWithIME = true;
}

void TextField::didDetachWithIME() {
  _attached = false;
  _detachWithIME = true;
}

// "\n" ends the input: what precedes it goes in, then the field detaches. A full field takes nothing more.
void TextField::insertText(const char* text, std::size_t length) {
  std::string insert(text, length);
  const std::size_t newline = insert.find('\n');
  // Everything from the first newline on is dropped, so "ab\ncd" inserts "ab" and then detaches.
  if (newline != std::string::npos) insert.erase(newline);
  if (_maxLengthEnabled) {
    // Room is counted in characters. With max 5 and 3 characters held, "xyz" is cut to "xy", and a
    // full field gets an empty insert.
    const long room = _maxLength - StringUtils::getCharacterCountInUTF8String(_inputText);
    insert = room > 0 ? utf8Prefix(insert, room) : std::string();
  }
  if (!insert.empty()) {
    _inputText += insert;
    _insertText = true;
    updateRenderer();
  }
  // The field detaches after inserting, so both flags can be set; update reports the detach before
  // the insert in the same tick.
  if (newline != std::string::npos) detachWithIME();
}

void TextField::deleteBackward() {
  if (_inputText.empty()) return;
  // Steps back over continuation bytes to the lead byte so that a whole character goes. For "hé"
  // (68 C3 A9) it stops at byte 1 and leaves "h".
  std::size_t length = _inputText.size() - 1;
  while (length > 0 && (static_cast<unsigned char>(_inputText[length]) & 0xC0) == 0x80) --length;
  _inputText.erase(length);
  _deleteBackward = true;
  updateRenderer();
}

void TextField::controlKey(EventKeyboard::KeyCode keyCode) {
  // Any other control key is ignored.
  if (keyCode == EventKeyboard::KeyCode::KEY_ESCAPE) detachWithIME();
}

// ---- events, one tick late

void TextField::dispatchEvent(EventType type) {
  if (_eventCallback) _eventCallback(this, type);
}

void TextField::update(float /*dt*/) {
  retain();  // a callback may drop the last other reference
  if (_detachWithIME) {
    // Each flag is cleared before its callback runs, so an event that the callback itself triggers
    // is set again and reported on the next tick rather than lost.
    _detachWithIME = false;
    dispatchEvent(EventType::DETACH_WITH_IME);
  }
  if (_attachWithIME) {
    _attachWithIME = false;
    dispatchEvent(EventType::ATTACH_WITH_IME);
  }
  if (_deleteBackward) {
    _deleteBackward = false;
    dispatchEvent(EventType::DELETE_BACKWARD);
  }
  if (_insertText) {
    _insertText = false;
    dispatchEvent(EventType::INSERT_TEXT);
  }
  release();
}

}  // namespace cocos2d::ui
