/*
 * Binds a wrapper to a ScrollView found by name below a layout root and tracks, through update,
 * whether its inner container has come to rest. update has to run every frame for isStable to mean
 * anything, since it compares with the position saved by the previous call.
 */
#include "module/gui/SimpleScrollView.h"

#include "base/CCConsole.h"
#include "c2dw/Utility.h"

namespace module::gui {

namespace {
constexpr float kStableDistance = 2.0f;
}

void SimpleScrollView::init(const cocos2d::Node* root, const char* name) {
  auto* view = dynamic_cast<cocos2d::ui::ScrollView*>(c2dw::Utility::FindChildrenNode(root, name));
  view_.reset(view);
  if (!view) {
    cocos2d::log("Module.Gui.SimpleScrollView: no scroll view named \"%s\"", name ? name : "");
    return;
  }
  view->setSwallowTouches(false);
  view->setScrollBarAutoHideEnabled(false);
}

void SimpleScrollView::update() {
  if (!view_) return;
  const cocos2d::Vec2 position = view_->getInnerContainerPosition();
  // With the container at (10, 0) last update and (11, 0) now, the distance 1 is below 2, so the
  // content counts as stable.
  stable_ = position.distance(lastInnerPosition_) < kStableDistance;
  lastInnerPosition_ = position;
}

void SimpleScrollView::setTouchEnable(bool enable) {
  if (view_) view_->setTouchEnabled(enable);
}

bool SimpleScrollView::isTouchEnable() const { return view_ && view_->isTouchEnabled(); }

void SimpleScrollView::setVisibility(bool visible) { view_.setParentVisible(visible); }

void SimpleScrollView::jumpToTop() {
  if (view_) view_->jumpToTop();
}

bool SimpleScrollView::isPressed() const { return view_ && view_->isPressed(); }

cocos2d::Vec2 SimpleScrollView::getInnerContainerPosition() const {
  return view_ ? view_->getInnerContainerPosition() : cocos2d::Vec2::ZERO;
}

}  // namespace module::gui
