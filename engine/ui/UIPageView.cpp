#include "ui/UIPageView.h"

#include <algorithm>
#include <new>

namespace cocos2d::ui {
namespace {

constexpr float kInertiaThreshold = 500;  // points per second
const Vec2 kMiddle(0.5f, 0.5f);

}  // namespace

PageView* PageView::create() {
  auto* view = new (std::nothrow) PageView();
  if (view && view->init()) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

bool PageView::init() {
  if (!ListView::init()) return false;
  setDirection(Direction::HORIZONTAL);
  setMagneticType(MagneticType::CENTER);
  setScrollBarEnabled(false);
  return true;
}

void PageView::setCurrentPageIndex(std::ptrdiff_t index) { jumpToItem(index, kMiddle, kMiddle); }

void PageView::scrollToItem(std::ptrdiff_t itemIndex) { ListView::scrollToItem(itemIndex, kMiddle, kMiddle); }

void PageView::moveInnerContainer(const Vec2& deltaMove, bool canStartBounceBack) {
  ListView::moveInnerContainer(deltaMove, canStartBounceBack);
  refreshCurrentPageIndex();
}

void PageView::handlePressLogic(Touch* touch) {
  ListView::handlePressLogic(touch);
  refreshCurrentPageIndex();
}

// A slow release snaps to the nearest page; a fast one turns a page along the swipe unless it swipes back
// toward the current page's centred place.
void PageView::handleReleaseLogic(Touch* touch) {
  ScrollView::handleReleaseLogic(touch);  // the page decision replaces the list's magnetic snap
  if (_items.empty()) return;
  const Vec2 velocity = flattenVectorByDirection(calculateTouchMoveVelocity());
  Widget* currentPage = getItem(_currentPageIndex);
  if (velocity.getLength() < kInertiaThreshold || !currentPage) {
    startMagneticScroll();
    return;
  }
  const Vec2 toCurrentPage =
      flattenVectorByDirection(calculateItemDestination(kMiddle, currentPage, kMiddle) - getInnerContainerPosition());
  if (velocity.x * toCurrentPage.x > 0 || velocity.y * toCurrentPage.y > 0) {
    startMagneticScroll();
    return;
  }
  _currentPageIndex += velocity.x < 0 || velocity.y > 0 ? 1 : -1;
  _currentPageIndex = std::clamp<std::ptrdiff_t>(_currentPageIndex, 0, _items.size() - 1);
  scrollToItem(_currentPageIndex);
}

}  // namespace cocos2d::ui
