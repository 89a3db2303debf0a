/*
 * Adds a switch that turns touch handling on or off for all of a page view's pages, and a way to
 * read the page count.
 */
#include "ui/UIPageView.h"

namespace cocos2d::ui {

void PageView::setPagesTouchEnabled(bool enabled) {
  for (Widget* page : _items) page->setTouchEnabled(enabled);
}

std::ptrdiff_t PageView::getPageCount() const { return _items.size(); }

}  // namespace cocos2d::ui
