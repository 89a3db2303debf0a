#pragma once

#include <memory>
#include <string>

#include "module/gui/WidgetRef.h"
#include "ui/UITextField.h"

namespace module::gui {

// A text field of a layout driven by scripts: place-holder, text and colours, and two flags of what the
// user did: "isImputted" once the keyboard let go of the field (input finished), "isInsertText" once text
// was typed; only "reset" (directly or through "setTouchEnable") clears them. Bound, the field lets
// touches through to listeners behind. Unbound (no text field of that name), queries answer false or ""
// and commands do nothing. A deleted wrapper's event handler, still installed on the field, does nothing.
class TextField {
public:
  TextField() = default;
  ~TextField() { *self_ = nullptr; }
  TextField(const TextField&) = delete;
  TextField& operator=(const TextField&) = delete;

  static TextField* New() { return new TextField(); }
  static void Delete(TextField* field) { delete field; }

  void init(const cocos2d::Node* root, const char* name);
  // The field `childName` found below the node found for `name`.
  void init(const cocos2d::Node* root, const char* name, const char* childName);
  void update() {}

  void setTouchEnable(bool enable);
  bool isTouchEnable() const;
  // Each colour channel is the integer's low 8 bits.
  void setPlaceHolder(const char* text, int r, int g, int b, int a);
  void clearText();
  // Cut to the field's maximum length when it has one.
  void setText(const char* text);
  void setTextColor(int r, int g, int b, int a);
  // A copy of the field's text, kept until the next call or the wrapper's deletion.
  const char* text();
  bool isImputted() const { return inputted_; }
  bool isInsertText() const { return insertText_; }
  void reset();

  cocos2d::ui::TextField* field() const { return field_.get(); }

private:
  void bind(cocos2d::Node* node, const char* name);
  void onEvent(cocos2d::ui::TextField::EventType type);

  WidgetRef<cocos2d::ui::TextField> field_;
  bool inputted_ = false;
  bool insertText_ = false;
  bool touchEnable_ = true;
  std::string text_;
  // The handler installed on fields reaches the wrapper through this; null once the wrapper is gone.
  std::shared_ptr<TextField*> self_ = std::make_shared<TextField*>(this);
};

}  // namespace module::gui
