/*
 * Binds a wrapper to a PageView found by name below a layout root and forwards script calls to it
 * after a null check on the WidgetRef. Each touch switch also sets swallowing to its opposite, so
 * enabling touches lets them pass on and disabling them keeps them from the nodes behind.
 */
#include "module/gui/SimplePageView.h"

#include "base/CCConsole.h"
#include "c2dw/Utility.h"

namespace module::gui {

void SimplePageView::init(const cocos2d::Node* root, const char* name) {
  auto* page = dynamic_cast<cocos2d::ui::PageView*>(c2dw::Utility::FindChildrenNode(root, name));
  // Runs even when the lookup fails, releasing the previous page view and leaving the wrapper
  // unbound.
  page_.reset(page);
  if (!page) cocos2d::log("Module.Gui.SimplePageView: no page view named \"%s\"", name ? name : "");
}

void SimplePageView::setAllTouchEnable(bool enable) {
  if (!page_) return;
  page_->setPagesTouchEnabled(enable);
  page_->setSwallowTouches(!enable);
}

void SimplePageView::setTouchEnable(bool enable) {
  if (!page_) return;
  page_->setTouchEnabled(enable);
  page_->setSwallowTouches(!enable);
}

bool SimplePageView::isTouchEnable() const { return page_ && page_->isTouchEnabled(); }

void SimplePageView::setVisibility(bool visible) { page_.setParentVisible(visible); }

void SimplePageView::scrollToPage(int index) {
  if (page_) page_->scrollToItem(index);
}

int SimplePageView::getCurrentPageIndex() const { return page_ ? int(page_->getCurrentPageIndex()) : -1; }

int SimplePageView::getPageNum() const { return page_ ? int(page_->getPageCount()) : 0; }

void SimplePageView::removePageAtIndex(int index) {
  if (page_) page_->removePageAtIndex(index);
}

}  // namespace module::gui
