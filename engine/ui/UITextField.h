#pragma once

#include <functional>
#include <string>

#include "base/CCIMEDelegate.h"
#include "ui/UIWidget.h"

namespace cocos2d {

class Label;

namespace ui {

/** A text input widget: a label showing the text, or the place-holder while the text is empty.

    A touch that lands on it attaches it to the input method (the keyboard); a touch that reaches it but
    misses detaches it. While attached it takes typed text (appended), Backspace (removes one UTF-8
    character) and "\n" (the text before it goes in, then the field detaches). Attach, detach, insert and
    delete are reported to the event callback from update(), one scheduler tick after they happened, in the
    order detach, attach, delete, insert, at most one of each per tick. */
class TextField : public Widget, public IMEDelegate {
 public:
  enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
  using ccTextFieldCallback = std::function<void(Ref*, EventType)>;

  static TextField* create();
  /** A font name that is an existing file selects TrueType; any other is the system font's. */
  static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);
  bool init() override;

  void setPlaceHolder(const std::string& value);
  const std::string& getPlaceHolder() const { return _placeHolder; }
  void setPlaceHolderColor(const Color3B& color);
  void setPlaceHolderColor(const Color4B& color);
  const Color4B& getPlaceHolderColor() const { return _placeHolderColor; }
  void setTextColor(const Color4B& color);
  const Color4B& getTextColor() const { return _textColor; }

  /** Cut to the maximum length when one is on. */
  void setString(const std::string& text);
  const std::string& getString() const { return _inputText; }
  /** In UTF-8 characters. */
  int getStringLength() const;

  void setFontSize(int size);
  int getFontSize() const { return _fontSize; }
  void setFontName(const std::string& name);
  const std::string& getFontName() const { return _fontName; }

  /** Applies from the next text set or typed. */
  void setMaxLengthEnabled(bool enabled);
  bool isMaxLengthEnabled() const { return _maxLengthEnabled; }
  /** In UTF-8 characters; applies to the current text at once. */
  void setMaxLength(int length);
  int getMaxLength() const { return _maxLength; }
  void setPasswordEnabled(bool enabled);
  bool isPasswordEnabled() const { return _passwordEnabled; }
  /** What each character shows as in password mode: "•" by default; one printable ASCII character, else
      ignored. */
  void setPasswordStyleText(const std::string& styleText);
  const std::string& getPasswordStyleText() const { return _passwordStyleText; }

  /** Replaces the event callback. */
  void addEventListener(const ccTextFieldCallback& callback) { _eventCallback = callback; }

  /** Attaches (opening the keyboard) or detaches the field; false when nothing changed hands. */
  bool attachWithIME() override;
  bool detachWithIME() override;
  bool isAttachedWithIME() const { return _attached; }

  Label* getTextRenderer() const { return _textRenderer; }
  Size getVirtualRendererSize() const override;
  Node* getVirtualRenderer() override;

  bool onTouchBegan(Touch* touch, Event* event) override;
  void onEnter() override;
  void update(float dt) override;

 protected:
  TextField() = default;
  ~TextField() override;

  void onSizeChanged() override;

  bool canAttachWithIME() override { return true; }
  void didAttachWithIME() override;
  bool canDetachWithIME() override { return true; }
  void didDetachWithIME() override;
  void insertText(const char* text, std::size_t length) override;
  void deleteBackward() override;
  void controlKey(EventKeyboard::KeyCode keyCode) override;

 private:
  void updateRenderer();
  void dispatchEvent(EventType type);

  Label* _textRenderer = nullptr;  // protected child
  std::string _inputText;
  std::string _placeHolder;
  Color4B _placeHolderColor{127, 127, 127, 255};
  Color4B _textColor{255, 255, 255, 255};
  std::string _fontName = "Thonburi";
  int _fontSize = 10;
  bool _maxLengthEnabled = false;
  int _maxLength = 0;
  bool _passwordEnabled = false;
  std::string _passwordStyleText = "\xE2\x80\xA2";
  bool _attached = false;
  // What happened since the last update; reported by it.
  bool _attachWithIME = false;
  bool _detachWithIME = false;
  bool _insertText = false;
  bool _deleteBackward = false;
  ccTextFieldCallback _eventCallback;
};

}  // namespace ui
}  // namespace cocos2d
