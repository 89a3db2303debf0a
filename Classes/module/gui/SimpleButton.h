#pragma once

#include <cstdint>
#include <string>

#include "zem/util/Pointer.h"

namespace cocos2d {
class Node;
namespace ui {
class Widget;
}
}  // namespace cocos2d

namespace module::gui {

// A widget of a layout that scripts poll as a button. It joins the button registry when built (not
// past 48) and leaves it when destroyed; the registry hands it the back key and plays its sounds.
class SimpleButton {
public:
  enum SeKind : std::int32_t { kSeSelect = 0, kSeSwitch = 1, kSeClose = 2, kSeReturn = 3, kSeNone = 4 };

  SimpleButton();
  ~SimpleButton();
  SimpleButton(const SimpleButton&) = delete;
  SimpleButton& operator=(const SimpleButton&) = delete;

  // node = the first node of that name below root; widget = root's direct child of that name.
  void init(cocos2d::Node* root, const std::string& name);

  bool isTouched() const { return pressed_; }
  bool isTouchEnd() const { return touchEnd_; }
  void update() { touchEnd_ = false; }

  void setEscapeEnable(bool enable) { escapeEnable_ = enable; }
  void setSeSelect() { seKind_ = kSeSelect; }
  void setSeSwitch() { seKind_ = kSeSwitch; }
  void setSeClose() { seKind_ = kSeClose; }
  void setSeReturn() { seKind_ = kSeReturn; }
  void setSeNone() { seKind_ = kSeNone; }
  SeKind seKind() const { return static_cast<SeKind>(seKind_); }

  // With the back key enabled and the widget touch-enabled: decides and answers true.
  bool onBackKey();

  cocos2d::ui::Widget* widget() const { return widget_; }

private:
  // A completed press: touchEnd set and the kind's decision sound.
  void decide();

  zem::util::Pointer<cocos2d::Node> node_;
  cocos2d::ui::Widget* widget_ = nullptr;
  std::int32_t seKind_ = kSeSelect;
  bool pressed_ = false;
  bool touchEnd_ = false;
  bool dragCancel_ = false;
  bool widgetEnabled_ = true;
  bool escapeEnable_ = false;
  bool touchEnable_ = true;
};

}  // namespace module::gui
