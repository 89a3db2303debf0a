/*
 * Binds a wrapper to a ui::TextField, found directly by name or as a named child of a named node.
 * An installed event listener records whether input finished or text was inserted. Scripts poll
 * these flags and clear them with reset, which setTouchEnable also calls. The listener holds its
 * own copy of the shared pointer to the wrapper, so events arriving after the wrapper's deletion
 * find null and are ignored.
 */
#include "module/gui/TextField.h"

#include "base/CCConsole.h"
#include "c2dw/Utility.h"

namespace module::gui {

namespace {

// Keeps only the low 8 bits: 300 becomes 44 and -1 becomes 255.
GLubyte lowByte(int value) { return static_cast<GLubyte>(value & 0xFF); }

cocos2d::Color4B color(int r, int g, int b, int a) { return cocos2d::Color4B(lowByte(r), lowByte(g), lowByte(b), lowByte(a)); }

std::string textOf(const char* text) { return text ? std::string(text) : std::string(); }

}  // namespace

void TextField::init(const cocos2d::Node* root, const char* name) {
  bind(c2dw::Utility::FindChildrenNode(root, name), name);
}

void TextField::init(const cocos2d::Node* root, const char* name, const char* childName) {
  // A null childName is looked up as an empty name, and a failed lookup logs the child's name
  // rather than the parent's.
  bind(c2dw::Utility::FindChildNode(c2dw::Utility::FindChildrenNode(root, name), textOf(childName)), childName);
}

void TextField::bind(cocos2d::Node* node, const char* name) {
  auto* field = dynamic_cast<cocos2d::ui::TextField*>(node);
  field_.reset(field);
  if (!field) {
    cocos2d::log("Module.Gui.TextField: no text field named \"%s\"", name ? name : "");
    return;
  }
  field->addEventListener([self = self_](cocos2d::Ref*, cocos2d::ui::TextField::EventType type) {
    if (*self) (*self)->onEvent(type);
  });
  field->setSwallowTouches(false);
}

void TextField::onEvent(cocos2d::ui::TextField::EventType type) {
  if (type == cocos2d::ui::TextField::EventType::DETACH_WITH_IME) inputted_ = true;
  if (type == cocos2d::ui::TextField::EventType::INSERT_TEXT) insertText_ = true;
}

// A field switched on gets a new listener, which swallows: switched off again.
void TextField::setTouchEnable(bool enable) {
  touchEnable_ = enable;
  if (field_) {
    field_->setTouchEnabled(enable);
    field_->setSwallowTouches(false);
  }
  // Clearing the flags here drops any input reported before the switch.
  reset();
}

bool TextField::isTouchEnable() const { return field_ && field_->isTouchEnabled(); }

void TextField::setPlaceHolder(const char* text, int r, int g, int b, int a) {
  if (!field_) return;
  field_->setPlaceHolder(textOf(text));
  field_->setPlaceHolderColor(color(r, g, b, a));
}

void TextField::clearText() {
  if (field_) field_->setString(std::string());
}

void TextField::setText(const char* text) {
  if (field_) field_->setString(textOf(text));
}

void TextField::setTextColor(int r, int g, int b, int a) {
  if (field_) field_->setTextColor(color(r, g, b, a));
}

const char* TextField::text() {
  text_ = field_ ? field_->getString() : std::string();
  return text_.c_str();
}

void TextField::reset() {
  inputted_ = false;
  insertText_ = false;
}

}  // namespace module::gui
