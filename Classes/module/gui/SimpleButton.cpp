/*
 * Connects a script-polled button to layout nodes. bind installs a touch handler on the widget,
 * and that handler reaches the button through a shared self pointer, which the destructor sets to
 * null. Touch events update the pressed flag: a press still held when the finger lifts counts as
 * decided and sets touchEnd. Sounds go through the registry, which the button joins when it is
 * built and leaves when it is destroyed.
 */
#include "module/gui/SimpleButton.h"

#include <cmath>

#include "base/CCConsole.h"
#include "c2dw/Utility.h"
#include "module/gui/Manager.h"
#include "ui/UIScrollView.h"

namespace module::gui {

namespace {

// kSeNone, and any unknown value, gives null, which play treats as silence.
const char* decisionSound(std::int32_t kind) {
  switch (kind) {
    case SimpleButton::kSeSelect:
      return "Button_Decision";
    case SimpleButton::kSeSwitch:
      return "System_Select";
    case SimpleButton::kSeClose:
      return "Window_Close";
    case SimpleButton::kSeReturn:
      return "Return_Page";
    default:
      return nullptr;
  }
}

// A null name becomes an empty string, so getChildByName always receives a valid string.
std::string textOf(const char* text) { return text ? std::string(text) : std::string(); }

}  // namespace

SimpleButton::SimpleButton() {
  // Joins only if a registry exists at construction time; a registry created later never learns of
  // this button.
  if (Manager* registry = Manager::getInstance()) registry->addButton(this);
}

SimpleButton::~SimpleButton() {
  if (Manager* registry = Manager::getInstance()) registry->removeButton(this);
  *self_ = nullptr;
}

void SimpleButton::init(const cocos2d::Node* root, const char* name) {
  // The node and the widget are found in different ways and can be different nodes; see the header
  // for the rules.
  cocos2d::Node* widget = root ? root->getChildByName(textOf(name)) : nullptr;
  bind(c2dw::Utility::FindChildrenNode(root, name), widget, name);
}

void SimpleButton::init(const cocos2d::Node* root, const char* name, const char* childName) {
  const cocos2d::Node* parent = c2dw::Utility::FindChildNode(root, textOf(name));
  cocos2d::Node* widget = parent ? parent->getChildByName(textOf(childName)) : nullptr;
  bind(c2dw::Utility::FindChildrenNode(root, name), widget, name);
}

void SimpleButton::init(const cocos2d::Node* root, const char* name, const char* childName, bool dragCancel) {
  // dragCancel_ is set after the binding; the other init overloads leave its earlier value as it
  // was.
  init(root, name, childName);
  dragCancel_ = dragCancel;
}

// Both found: bound, the widget no longer swallowing and reporting to this button. Otherwise unbound.
void SimpleButton::bind(cocos2d::Node* node, cocos2d::Node* widgetNode, const char* name) {
  // A node of that name that is not a Widget counts as not found.
  auto* widget = dynamic_cast<cocos2d::ui::Widget*>(widgetNode);
  if (!node || !widget) {
    cocos2d::log("Module.Gui.SimpleButton: no button widget for \"%s\"", name ? name : "");
    node_.reset(nullptr);
    widget_.reset(nullptr);
    return;
  }
  node_.reset(node);
  widget_.reset(widget);
  widget->setSwallowTouches(false);
  // Captures self_ by value, so the handler can safely check it after the button has been
  // destroyed.
  widget->addTouchEventListener([self = self_](cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type) {
    if (*self) (*self)->onTouchEvent(sender, type);
  });
}

void SimpleButton::reset() {
  pressed_ = false;
  touchEnd_ = false;
  if (widget_) widget_->setHighlighted(false);
}

void SimpleButton::setTouchEnable(bool enable, bool keepEnabled) {
  touchEnable_ = enable;
  // Example: (false, true) turns touch off but keeps the widget's enabled look, and (false, false)
  // disables the widget as well.
  widgetEnabled_ = enable || keepEnabled;
  apply();
}

// A widget switched on gets a new listener, which swallows: switched off again.
void SimpleButton::apply() {
  if (widget_) {
    widget_->setTouchEnabled(touchEnable_);
    widget_->setEnabled(widgetEnabled_);
    widget_->setSwallowTouches(false);
  }
  // Also drops any held press and any completed press the scripts have not yet read.
  reset();
}

bool SimpleButton::isTouchEnable() const { return widget_ && widget_->isTouchEnabled(); }

bool SimpleButton::isEnable() const { return widget_ && widget_->isEnabled(); }

void SimpleButton::setVisibility(bool visible) { widget_.setParentVisible(visible); }

cocos2d::Vec2 SimpleButton::getWorldPosition() const { return getWorldPosition(cocos2d::Vec2::ZERO); }

cocos2d::Vec2 SimpleButton::getWorldPosition(const cocos2d::Vec2& point) const {
  return node_ ? node_->convertToWorldSpace(point) : cocos2d::Vec2::ZERO;
}

bool SimpleButton::onBackKey() {
  // The widget's current touch flag is read directly, so a button switched off by setTouchEnable
  // ignores the back key.
  if (!escapeEnable_ || !widget_ || !widget_->isTouchEnabled()) return false;
  decide();
  return true;
}

void SimpleButton::onTouchEvent(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type) {
  auto* widget = static_cast<cocos2d::ui::Widget*>(sender);
  switch (type) {
    case cocos2d::ui::Widget::TouchEventType::BEGAN:
      setPressed(true, true);
      break;
    case cocos2d::ui::Widget::TouchEventType::MOVED:
      // The press follows the finger off and back on silently; far enough sideways it is cancelled.
      setPressed(widget->isHighlighted(), false);
      if (dragCancel_) {
        // Only horizontal distance counts, because the vertical component is passed as 0.
        const float dx = std::fabs(widget->getTouchBeganPosition().x - widget->getTouchMovePosition().x);
        if (cocos2d::ui::ScrollView::isDragDistance(cocos2d::Vec2(dx, 0))) {
          widget->setHighlighted(false);
          setPressed(false, false);
        }
      }
      break;
    case cocos2d::ui::Widget::TouchEventType::ENDED:
      // If the finger has moved off the widget when it lifts, the press is already cleared, so
      // nothing is decided.
      if (pressed_) {
        decide();
        pressed_ = false;
      }
      break;
    case cocos2d::ui::Widget::TouchEventType::CANCELED:
      // A cancel plays the out sound only if the button was pressed.
      setPressed(false, true);
      break;
  }
}

void SimpleButton::setPressed(bool pressed, bool withSound) {
  // Repeated MOVED events with an unchanged state cause no extra sounds.
  if (pressed_ == pressed) return;
  pressed_ = pressed;
  // kSeNone silences the touch and out sounds here, and decisionSound silences the decision sound.
  if (withSound && seKind_ != kSeNone) play(pressed ? "Button_Touch" : "Button_Out");
}

void SimpleButton::decide() {
  // touchEnd stays set until update or reset clears it.
  touchEnd_ = true;
  play(decisionSound(seKind_));
}

void SimpleButton::play(const char* sound) const {
  Manager* registry = Manager::getInstance();
  // Stays silent when there is no sound name or no registry.
  if (sound && registry) registry->playSe(sound, false);
}

}  // namespace module::gui
