/*
 * Binds a wrapper to a ListView found by name below a layout root and forwards script calls to it.
 * For jumps, scrolls and destinations it puts the chosen item's centre on the view's centre. init
 * has to run first: every other method checks the WidgetRef and, while it is empty, returns a
 * neutral value or does nothing. The WidgetRef's own reference keeps a bound list alive until the
 * wrapper is rebound or ends.
 */
#include "module/gui/SimpleListView.h"

#include "base/CCConsole.h"
#include "c2dw/Utility.h"

namespace module::gui {

namespace {
// Used as both the view anchor and the item anchor, so the item's middle meets the view's middle.
const cocos2d::Vec2 kMiddle(0.5f, 0.5f);
}

void SimpleListView::init(const cocos2d::Node* root, const char* name) {
  auto* list = dynamic_cast<cocos2d::ui::ListView*>(c2dw::Utility::FindChildrenNode(root, name));
  // Reset runs even when the lookup or cast fails, so init with a wrong name releases any list
  // bound before and leaves the wrapper unbound.
  list_.reset(list);
  if (!list) {
    cocos2d::log("Module.Gui.SimpleListView: no list view named \"%s\"", name ? name : "");
    return;
  }
  list->setSwallowTouches(false);
  list->setInertiaMovementRatio(0.95f);
  list->setTouchMoveVelocityRatio(0.7f);
  list->setAutoScrollTimeDivisor(70);
}

void SimpleListView::setAllTouchEnable(bool enable) {
  if (list_) list_->setItemsTouchEnabled(enable);
}

void SimpleListView::setTouchEnable(bool enable) {
  if (list_) list_->setTouchEnabled(enable);
}

bool SimpleListView::isTouchEnable() const { return list_ && list_->isTouchEnabled(); }

void SimpleListView::setVisibility(bool visible) { list_.setParentVisible(visible); }

void SimpleListView::jumpToItem(int index) {
  if (list_) list_->jumpToItem(index, kMiddle, kMiddle);
}

void SimpleListView::scrollToItem(int index) {
  if (list_) list_->scrollToItem(index, kMiddle, kMiddle);
}

void SimpleListView::scrollToItem(int index, float seconds) {
  if (list_) list_->scrollToItem(index, kMiddle, kMiddle, seconds);
}

void SimpleListView::setScrollBarEnabled(bool enable) {
  if (list_) list_->setScrollBarEnabled(enable);
}

void SimpleListView::setCenterMagneticEnabled(bool enable) {
  if (list_)
    list_->setMagneticType(enable ? cocos2d::ui::ListView::MagneticType::CENTER
                                  : cocos2d::ui::ListView::MagneticType::NONE);
}

int SimpleListView::getCurrentItemIndex() const {
  return list_ ? int(list_->getIndex(list_->getCenterItemInCurrentView())) : -1;
}

int SimpleListView::getItemNum() const { return list_ ? int(list_->getItemCount()) : 0; }

void SimpleListView::removeItem(int index) {
  if (list_) list_->removeItem(index);
}

bool SimpleListView::isPressed() const { return list_ && list_->isPressed(); }

cocos2d::Vec2 SimpleListView::getInnerContainerPosition() const {
  return list_ ? list_->getInnerContainerPosition() : cocos2d::Vec2::ZERO;
}

cocos2d::Vec2 SimpleListView::getItemDestination(int index) {
  if (!list_) return cocos2d::Vec2::ZERO;
  cocos2d::ui::Widget* item = list_->getItem(index);
  // For an index outside the items, such as 5 in a three-item list, getItem gives null and the
  // answer is the container's unchanged position.
  return item ? list_->calculateItemDestination(kMiddle, item, kMiddle) : list_->getInnerContainerPosition();
}

}  // namespace module::gui
