#include "module/gui/SimpleButton.h"

#include "base/ccUtils.h"
#include "module/gui/Manager.h"
#include "ui/UIWidget.h"

namespace module::gui {

namespace {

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

}  // namespace

SimpleButton::SimpleButton() {
  if (Manager* registry = Manager::getInstance()) registry->addButton(this);
}

SimpleButton::~SimpleButton() {
  if (Manager* registry = Manager::getInstance()) registry->removeButton(this);
  widget_ = nullptr;
  node_.clear();
}

void SimpleButton::init(cocos2d::Node* root, const std::string& name) {
  const auto found = cocos2d::utils::findChildren(*root, name);
  node_.set(found.empty() ? nullptr : found.front());
  widget_ = dynamic_cast<cocos2d::ui::Widget*>(root->getChildByName(name));
  if (widget_) widget_->setSwallowTouches(false);
}

bool SimpleButton::onBackKey() {
  if (!escapeEnable_ || !widget_ || !widget_->isTouchEnabled()) return false;
  decide();
  return true;
}

void SimpleButton::decide() {
  touchEnd_ = true;
  const char* sound = decisionSound(seKind_);
  Manager* registry = Manager::getInstance();
  if (sound && registry) registry->playSe(sound, false);
}

}  // namespace module::gui
