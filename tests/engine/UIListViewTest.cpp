// List and page views: lazy item layout, item destinations and jumps, the centre item, magnetic snapping,
// page flings on the injected clock, and a button row inside a list.

#include "support/engine/TouchTest.h"
#include "ui/UIButton.h"
#include "ui/UIListView.h"
#include "ui/UIPageView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace cocos2d;
using ui::ListView;
using ui::PageView;
using ui::Widget;

ui::Layout* item(float width, float height, const std::string& name = "") {
  ui::Layout* layout = ui::Layout::create();
  layout->setContentSize(Size(width, height));
  layout->setName(name);
  return layout;
}

class UIListViewTest : public enginesupport::TouchTest {
 protected:
  // A 100x100 vertical list at the origin with n items of 100x40.
  ListView* makeList(int n, float margin = 0) {
    ListView* list = ListView::create();
    list->setContentSize(Size(100, 100));
    list->setItemsMargin(margin);
    for (int i = 0; i < n; ++i) list->pushBackCustomItem(item(100, 40, "item" + std::to_string(i)));
    scene->addChild(list);
    return list;
  }

  // Three 100x100 pages in a 100x100 page view at the origin.
  PageView* makePages() {
    PageView* pages = PageView::create();
    pages->setContentSize(Size(100, 100));
    for (int i = 0; i < 3; ++i) pages->addPage(item(100, 100));
    scene->addChild(pages);
    return pages;
  }

  int settle(ui::ScrollView* view, int max = 300) {
    int frames = 0;
    for (; view->isAutoScrolling() && frames < max; ++frames) runFrames(1);
    return frames;
  }
};

TEST_F(UIListViewTest, Defaults) {
  ListView* list = makeList(0);
  EXPECT_EQ(list->getDirection(), ui::ScrollView::Direction::VERTICAL);
  EXPECT_EQ(list->getGravity(), ListView::Gravity::CENTER_VERTICAL);
  EXPECT_EQ(list->getItemsMargin(), 0);
  EXPECT_EQ(list->getMagneticType(), ListView::MagneticType::NONE);
  EXPECT_EQ(list->getScrollDuration(), 1.0f);
  EXPECT_TRUE(list->isTouchEnabled());
  EXPECT_EQ(list->getCenterItemInCurrentView(), nullptr);
  EXPECT_EQ(list->getItemCount(), 0);

  PageView* pages = PageView::create();
  EXPECT_EQ(pages->getDirection(), ui::ScrollView::Direction::HORIZONTAL);
  EXPECT_EQ(pages->getMagneticType(), ListView::MagneticType::CENTER);
  EXPECT_FALSE(pages->isScrollBarEnabled());
  EXPECT_EQ(pages->getCurrentPageIndex(), -1);
}

// Items stack from the top with the margin between them, placed across by the gravity, at the next draw.
TEST_F(UIListViewTest, LazyLayoutOfItems) {
  ListView* list = ListView::create();
  list->setContentSize(Size(100, 100));
  list->setItemsMargin(5);
  Widget* a = item(60, 30);
  Widget* b = item(40, 40);
  b->setAnchorPoint(Vec2(0.5f, 0.5f));
  Widget* c = item(20, 50);
  list->pushBackCustomItem(a);
  list->pushBackCustomItem(c);
  list->insertCustomItem(b, 1);
  list->addChild(Node::create());  // not an item
  scene->addChild(list);
  EXPECT_EQ(list->getItems().size(), 3);
  EXPECT_EQ(list->getIndex(b), 1);
  EXPECT_EQ(a->getPosition(), Vec2::ZERO) << "nothing laid out before the draw";

  const struct {
    ListView::Gravity gravity;
    float ax, bx, cx;
  } cases[] = {
      {ListView::Gravity::LEFT, 0, 20, 0},
      {ListView::Gravity::RIGHT, 40, 80, 80},
      {ListView::Gravity::CENTER_HORIZONTAL, 20, 50, 40},
      {ListView::Gravity::CENTER_VERTICAL, 0, 20, 0},  // no effect on a vertical list
  };
  for (const auto& k : cases) {
    list->setGravity(k.gravity);
    runFrames(1);
    // 30 + 5 + 40 + 5 + 50 = 130 high: a's top at 130, b centred at 130 - 35 - 20, c's top at 130 - 80.
    EXPECT_EQ(enginesupport::dims(list->getInnerContainerSize()), (enginesupport::Dims{100, 130}));
    EXPECT_EQ(a->getPosition(), Vec2(k.ax, 100));
    EXPECT_EQ(b->getPosition(), Vec2(k.bx, 75));
    EXPECT_EQ(c->getPosition(), Vec2(k.cx, 0));
  }
  EXPECT_EQ(a->getLocalZOrder(), 0);
  EXPECT_EQ(b->getLocalZOrder(), 1);
  EXPECT_EQ(c->getLocalZOrder(), 2);

  // Horizontal: left to right, gravity across.
  list->setDirection(ui::ScrollView::Direction::HORIZONTAL);
  list->setGravity(ListView::Gravity::BOTTOM);
  list->refreshView();
  EXPECT_EQ(enginesupport::dims(list->getInnerContainerSize()), (enginesupport::Dims{130, 100}));
  EXPECT_EQ(a->getPosition(), Vec2(0, 0));
  EXPECT_EQ(b->getPosition(), Vec2(65 + 20, 20));
  EXPECT_EQ(c->getPosition(), Vec2(110, 0));

  list->removeItem(7);  // no such item
  list->removeItem(0);
  list->removeLastItem();
  EXPECT_EQ(list->getItems().size(), 1);
  EXPECT_EQ(list->getItem(0), b);
  list->removeAllItems();
  EXPECT_EQ(list->getItemCount(), 0);
}

// Ten 40-point items (400 high) in a 100-point view.
TEST_F(UIListViewTest, DestinationsJumpsAndTheCentreItem) {
  ListView* list = makeList(10);
  const struct {
    int index;
    Vec2 ratio, anchor;
    float y;  // the jump's inner position, clamped to [-300, 0]
    int centre;
  } cases[] = {
      {5, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), -130, 5},  // item 5 spans 160..200
      {0, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), -300, 1},  // would be -330
      {9, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), 0, 8},     // would be 30
      {3, Vec2(0, 1), Vec2(0, 1), -180, 4},              // item 3's top at the view's top
      {42, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), -180, 4},  // no such item: no jump
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    list->jumpToItem(c.index, c.ratio, c.anchor);
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, c.y));
    EXPECT_EQ(list->getIndex(list->getCenterItemInCurrentView()), c.centre);
  }
  EXPECT_EQ(list->calculateItemDestination(Vec2(0.5f, 0.5f), list->getItem(0), Vec2(0.5f, 0.5f)), Vec2(0, -330))
      << "the destination itself is not clamped";

  // scrollToItem ends on the same place over the scroll duration, or the given time.
  list->scrollToItem(5, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
  EXPECT_TRUE(list->isAutoScrolling());
  EXPECT_NEAR(settle(list), 30, 2);
  EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -130));
  list->scrollToItem(6, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), 0.5f);
  EXPECT_NEAR(settle(list), 15, 2);
  EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -90));
  list->scrollToItem(-1, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
  EXPECT_FALSE(list->isAutoScrolling());
}

// After an item goes, destinations are those of the list as it is now, not where the items were.
TEST_F(UIListViewTest, AChangedListIsLaidOutBeforeAiming) {
  ListView* list = makeList(10);
  list->refreshView();
  list->removeItem(9);  // the stack shrinks from the bottom: item 4 moves from 200..240 down to 160..200
  EXPECT_EQ(list->calculateItemDestination(Vec2(0.5f, 0.5f), list->getItem(4), Vec2(0.5f, 0.5f)), Vec2(0, -130));
  list->jumpToTop();
  list->removeItem(8);
  list->scrollToItem(4, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
  settle(list);
  EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -90));
}

// With centre magnetism a slow drag ends with the nearest item centred; an inertia coast ends on an item.
TEST_F(UIListViewTest, MagneticSnap) {
  ListView* list = makeList(10);
  list->setMagneticType(ListView::MagneticType::CENTER);
  list->jumpToItem(5, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
  begin(50, 30);
  move(50, 55, 200);
  end(50, 55, 400);  // too slow for inertia
  EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -105));
  EXPECT_TRUE(list->isAutoScrolling());
  settle(list);
  EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -90)) << "item 6 centred";

  // A coast of 140 down from -155 would end at -295; it ends with the item nearest there centred.
  list->jumpToItem(5, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
  begin(50, 90);
  for (float y = 85; y >= 65; y -= 5) move(50, y, 20);
  end(50, 65, 20);
  EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -155));
  settle(list);
  EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -290)) << "item 1 centred";

  list->setMagneticType(ListView::MagneticType::NONE);
  list->jumpToItem(5, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
  begin(50, 30);
  move(50, 55, 200);
  end(50, 55, 400);
  EXPECT_FALSE(list->isAutoScrolling());
  EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -105));
}

// A release below 500 points per second snaps to the nearest page; at 500 or more it turns a page along the
// swipe, unless the swipe heads back toward the current page's place; never past the ends.
TEST_F(UIListViewTest, PageFlings) {
  const struct {
    const char* why;
    float start;  // inner x before the swipe
    float dx;     // one move over 20 ms, then the release
    int page;
  } cases[] = {
      {"499 left: nearest", -100, -9.98f, 1},
      {"500 left: next", -100, -10, 2},
      {"500 right: previous", -100, 10, 0},
      {"toward the current page's place", -140, 10, 1},
      {"away from it", -70, 10, 0},
      {"first page, right", 0, 10, 0},
      {"last page, left", -200, -10, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    PageView* pages = makePages();
    pages->refreshView();
    pages->getInnerContainer()->setPosition(Vec2(c.start, 0));
    begin(50, 50);
    move(50 + c.dx, 50, 20);
    end(50 + c.dx, 50);
    settle(pages);
    EXPECT_EQ(pages->getInnerContainerPosition(), Vec2(-100.0f * c.page, 0));
    EXPECT_EQ(pages->getCurrentPageIndex(), c.page);
    pages->removeFromParent();
  }
}

TEST_F(UIListViewTest, PagesAndTheirTouchHandling) {
  PageView* pages = makePages();
  pages->addPage(Widget::create());  // pages may be any widget when added by code
  EXPECT_EQ(pages->getPageCount(), 4);
  pages->removePageAtIndex(3);
  pages->setCurrentPageIndex(2);
  EXPECT_EQ(pages->getCurrentPageIndex(), 2);
  EXPECT_EQ(pages->getInnerContainerPosition(), Vec2(-200, 0));
  pages->scrollToPage(0);
  EXPECT_NEAR(settle(pages), 23, 2) << "pages stop within 0.001 of the end";
  EXPECT_EQ(pages->getCurrentPageIndex(), 0);
  pages->setPagesTouchEnabled(true);
  for (Widget* page : pages->getItems()) EXPECT_TRUE(page->isTouchEnabled());
  pages->setPagesTouchEnabled(false);
  for (Widget* page : pages->getItems()) EXPECT_FALSE(page->isTouchEnabled());

  ListView* list = makeList(3);
  list->setItemsTouchEnabled(true);
  for (Widget* row : list->getItems()) EXPECT_TRUE(row->isTouchEnabled());
  EXPECT_EQ(list->getItemCount(), 3);
}

// A button in a row: a tap clicks it; a drag scrolls the list and cancels the button's press.
TEST_F(UIListViewTest, AButtonInAList) {
  ListView* list = makeList(10);
  list->refreshView();
  ui::Button* button = ui::Button::create();
  button->ignoreContentAdaptWithSize(false);
  button->setContentSize(Size(80, 30));
  button->setPosition(Vec2(50, 20));
  list->getItem(0)->addChild(button);  // the first row shows at 60..100
  std::vector<std::string> events;
  button->addClickEventListener([&](Ref*) { events.push_back("click"); });
  button->addTouchEventListener([&](Ref*, Widget::TouchEventType type) {
    if (type == Widget::TouchEventType::CANCELED) events.push_back("canceled");
  });
  ASSERT_TRUE(button->hitTest(Vec2(50, 80)));

  begin(50, 80);
  move(50, 83, 10);  // 3 points: no scroll
  end(50, 83, 10);
  EXPECT_EQ(events, std::vector<std::string>{"click"});
  EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -300));

  events.clear();
  begin(50, 80);
  move(50, 90, 10);
  EXPECT_TRUE(list->isPressed());
  EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -290));
  end(50, 90, 10);
  EXPECT_EQ(events, std::vector<std::string>{"canceled"});
  EXPECT_FALSE(list->isPressed());
}

}  // namespace
