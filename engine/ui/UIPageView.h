#pragma once

#include "ui/UIListView.h"

namespace cocos2d {
namespace ui {

/** A horizontal list of pages that settles with a page centred: a slow release snaps to the nearest page,
    a fling of 500 points per second or more turns one page in its direction (or back to the current page
    when it points there). The current page is the one nearest the centre, kept up to date as the pages
    move and when a touch begins. No scroll bars. */
class PageView : public ListView {
 public:
  static PageView* create();
  bool init() override;

  void addPage(Widget* page) { pushBackCustomItem(page); }
  void insertPage(Widget* page, int index) { insertCustomItem(page, index); }
  void removePage(Widget* page) { removeItem(getIndex(page)); }
  void removePageAtIndex(std::ptrdiff_t index) { removeItem(index); }
  void removeAllPages() { removeAllItems(); }

  /** -1 until the pages have moved or been touched. */
  std::ptrdiff_t getCurrentPageIndex() const { return _currentPageIndex; }
  /** Centres the page at once. */
  void setCurrentPageIndex(std::ptrdiff_t index);
  /** Scrolls the page to the centre over the scroll duration. */
  void scrollToPage(std::ptrdiff_t index) { scrollToItem(index); }
  void scrollToItem(std::ptrdiff_t itemIndex);
  using ListView::scrollToItem;

  // ---- the program's additions
  /** Switches the touch handling of every page, in order. */
  void setPagesTouchEnabled(bool enabled);
  std::ptrdiff_t getPageCount() const;

 protected:
  PageView() = default;

  void moveInnerContainer(const Vec2& deltaMove, bool canStartBounceBack) override;
  void handlePressLogic(Touch* touch) override;
  void handleReleaseLogic(Touch* touch) override;
  float getAutoScrollStopEpsilon() const override { return 0.001f; }

 private:
  void refreshCurrentPageIndex() { _currentPageIndex = getIndex(getCenterItemInCurrentView()); }

  std::ptrdiff_t _currentPageIndex = -1;
};

}  // namespace ui
}  // namespace cocos2d
