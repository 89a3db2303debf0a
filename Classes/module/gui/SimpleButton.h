#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "math/Vec2.h"
#include "module/gui/WidgetRef.h"
#include "ui/UIWidget.h"

namespace module::gui {

// A widget of a layout that scripts poll as a button: "isTouched" while a press is held, "isTouchEnd"
// once one completed (until "update"). It plays the press, out and decision sounds through the button
// registry, which it joins when built (not past 48) and leaves when destroyed, and which hands it the back
// key. The widget keeps delivering touches to listeners behind it (no swallowing).
//
// Until an init finds both its node and its widget the button is unbound: queries answer false or (0, 0)
// and commands do nothing. While bound it holds a reference to both; a deleted button's touch handler,
// still installed on the widget, does nothing.
class SimpleButton {
public:
  enum SeKind : std::int32_t { kSeSelect = 0, kSeSwitch = 1, kSeClose = 2, kSeReturn = 3, kSeNone = 4 };

  SimpleButton();
  ~SimpleButton();
  SimpleButton(const SimpleButton&) = delete;
  SimpleButton& operator=(const SimpleButton&) = delete;

  static SimpleButton* New() { return new SimpleButton(); }
  static void Delete(SimpleButton* button) { delete button; }

  // node = the first node of that name below root; widget = root's direct child of that name.
  void init(const cocos2d::Node* root, const char* name);
  // node as above; widget = the direct child `childName` of that node.
  void init(const cocos2d::Node* root, const char* name, const char* childName);
  // The same, then a sideways drag cancels the press when dragCancel is set.
  void init(const cocos2d::Node* root, const char* name, const char* childName, bool dragCancel);

  bool isTouched() const { return pressed_; }
  bool isTouchEnd() const { return touchEnd_; }
  // Clears the completed press.
  void update() { touchEnd_ = false; }
  // Clears both flags and the widget's highlight.
  void reset();

  // Touch handling on or off; the widget stays enabled (its normal look) when keepEnabled is set.
  void setTouchEnable(bool enable, bool keepEnabled = true);
  bool isTouchEnable() const;
  bool isEnable() const;
  void setEscapeEnable(bool enable) { escapeEnable_ = enable; }
  // Shows or hides the widget's parent.
  void setVisibility(bool visible);

  // The bound node's origin, or one of its points, in world coordinates.
  cocos2d::Vec2 getWorldPosition() const;
  cocos2d::Vec2 getWorldPosition(const cocos2d::Vec2& point) const;

  void setSeSelect() { seKind_ = kSeSelect; }
  void setSeSwitch() { seKind_ = kSeSwitch; }
  void setSeClose() { seKind_ = kSeClose; }
  void setSeReturn() { seKind_ = kSeReturn; }
  void setSeNone() { seKind_ = kSeNone; }
  SeKind seKind() const { return static_cast<SeKind>(seKind_); }

  // With the back key enabled and the widget touch-enabled: decides and answers true.
  bool onBackKey();

  cocos2d::ui::Widget* widget() const { return widget_.get(); }

private:
  void bind(cocos2d::Node* node, cocos2d::Node* widget, const char* name);
  // The widget's touch callback.
  void onTouchEvent(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);
  void setPressed(bool pressed, bool withSound);
  // A completed press: touchEnd set and the kind's decision sound.
  void decide();
  void apply();
  void play(const char* sound) const;

  WidgetRef<cocos2d::Node> node_;
  WidgetRef<cocos2d::ui::Widget> widget_;
  std::int32_t seKind_ = kSeSelect;
  bool pressed_ = false;
  bool touchEnd_ = false;
  bool dragCancel_ = false;
  bool widgetEnabled_ = true;
  bool escapeEnable_ = false;
  bool touchEnable_ = true;
  // The handler installed on widgets reaches the button through this; null once the button is gone.
  std::shared_ptr<SimpleButton*> self_ = std::make_shared<SimpleButton*>(this);
};

}  // namespace module::gui
