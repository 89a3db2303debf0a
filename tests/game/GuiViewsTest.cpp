// The list, page and scroll view wrappers and the text field wrapper over built widgets: tuning, centring,
// switches, swallowing, stability, typed text and the unbound and freed cases.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/CCDirector.h"
#include "base/CCEventDispatcher.h"
#include "base/CCEventListenerTouch.h"
#include "base/CCIMEDispatcher.h"
#include "module/gui/SimpleListView.h"
#include "module/gui/SimplePageView.h"
#include "module/gui/SimpleScrollView.h"
#include "module/gui/TextField.h"
#include "support/engine/TouchTest.h"
#include "ui/UIButton.h"
#include "ui/UIListView.h"
#include "ui/UIPageView.h"
#include "ui/UITextField.h"

namespace {

using namespace cocos2d;
using module::gui::SimpleListView;
using module::gui::SimplePageView;
using module::gui::SimpleScrollView;

class GuiViewsTest : public enginesupport::TouchTest {
protected:
  // Every test binds wrappers by parent and name, so each starts with a node named "Holder"
  // directly under the scene.
  void SetUp() override {
    TouchTest::SetUp();
    holder = Node::create();
    holder->setName("Holder");
    scene->addChild(holder);
  }

  // A 100x100 vertical list "List" in the holder with n rows of 100x40, each holding a button.
  ui::ListView* addList(int n) {
    // Each row is 40 high, so n rows make an inner container 40n high. With ten rows that is 400
    // behind a 100-high view, leaving y from -300 to 0.
    ui::ListView* list = ui::ListView::create();
    list->setName("List");
    list->setContentSize(Size(100, 100));
    for (int i = 0; i < n; ++i) {
      ui::Layout* row = ui::Layout::create();
      row->setContentSize(Size(100, 40));
      ui::Button* button = ui::Button::create();
      button->ignoreContentAdaptWithSize(false);
      button->setContentSize(Size(80, 30));
      button->setPosition(Vec2(50, 20));
      row->addChild(button);
      list->pushBackCustomItem(row);
    }
    holder->addChild(list);
    return list;
  }

  Node* holder = nullptr;
};

TEST_F(GuiViewsTest, ListTuningCentringAndSwitches) {
  ui::ListView* list = addList(10);
  SimpleListView wrapper;
  // The holder is found but is not a list view, so nothing is bound.
  wrapper.init(scene, "Holder");
  EXPECT_EQ(wrapper.list(), nullptr) << "not a list view";
  wrapper.init(holder, "List");
  ASSERT_EQ(wrapper.list(), list);
  // Binding tunes the list: no swallowing, plus the ratios and the divisor checked here.
  EXPECT_FALSE(list->isSwallowTouches());
  EXPECT_EQ(list->getInertiaMovementRatio(), 0.95f);
  EXPECT_EQ(list->getTouchMoveVelocityRatio(), 0.7f);
  EXPECT_EQ(list->getAutoScrollTimeDivisor(), 70);
  EXPECT_EQ(wrapper.getItemNum(), 10);

  // jumpToItem centres the row. Row i's centre sits at 400 - 40i - 20 in the container, so row 5
  // needs 50 - 180 = -130. Row 9 would need +30 and stops at 0, where row 8 (40..80) covers the
  // centre. -1 and 10 leave the list where it was.
  const struct {
    int index;
    int current;
    float y;
  } jumps[] = {{5, 5, -130}, {9, 8, 0}, {-1, 8, 0}, {10, 8, 0}, {2, 2, -250}};
  for (const auto& j : jumps) {
    SCOPED_TRACE(j.index);
    wrapper.jumpToItem(j.index);
    EXPECT_EQ(wrapper.getCurrentItemIndex(), j.current);
    EXPECT_EQ(wrapper.getInnerContainerPosition(), Vec2(0, j.y));
  }
  // The destination uses the same centring without moving or clamping: row 0 gives 50 - 380 =
  // -330.
  EXPECT_EQ(wrapper.getItemDestination(5), Vec2(0, -130));
  EXPECT_EQ(wrapper.getItemDestination(0), Vec2(0, -330)) << "not clamped";
  EXPECT_EQ(wrapper.getItemDestination(42), Vec2(0, -250)) << "a missing item: where the list is";
  // The half-second scroll ends on row 5's -130 within the 16 frames.
  wrapper.scrollToItem(5, 0.5f);
  runFrames(16);
  EXPECT_EQ(wrapper.getInnerContainerPosition(), Vec2(0, -130));
  // Row 99 does not exist, so no scroll starts.
  wrapper.scrollToItem(99);
  EXPECT_FALSE(list->isAutoScrolling());

  // The rows' touch off: the list still scrolls, also from a press on a row's button.
  wrapper.setAllTouchEnable(true);
  wrapper.setAllTouchEnable(false);
  for (ui::Widget* row : list->getItems()) EXPECT_FALSE(row->isTouchEnabled());
  // The press at (50, 50) lands on row 5's button. Dragging 20 points up moves the container from
  // -130 to -110.
  begin(50, 50);
  EXPECT_TRUE(wrapper.isPressed());
  move(50, 70, 10);
  end(50, 70, 300);
  EXPECT_EQ(wrapper.getInnerContainerPosition(), Vec2(0, -110));
  EXPECT_FALSE(wrapper.isPressed());

  wrapper.setCenterMagneticEnabled(true);
  EXPECT_EQ(list->getMagneticType(), ui::ListView::MagneticType::CENTER);
  wrapper.setCenterMagneticEnabled(false);
  EXPECT_EQ(list->getMagneticType(), ui::ListView::MagneticType::NONE);
  wrapper.setScrollBarEnabled(false);
  EXPECT_FALSE(list->isScrollBarEnabled());
  wrapper.setTouchEnable(false);
  EXPECT_FALSE(wrapper.isTouchEnable());
  // Visibility acts on the list's parent, not on the list.
  wrapper.setVisibility(false);
  EXPECT_FALSE(holder->isVisible());
  EXPECT_TRUE(list->isVisible());

  // An index out of range is ignored; removing row 0 leaves 9 of 10.
  wrapper.removeItem(42);
  wrapper.removeItem(0);
  EXPECT_EQ(wrapper.getItemNum(), 9);
}

// An empty list and a wrapper bound to a name no child has both answer the defaults and ignore the
// moves. The page and scroll wrappers below are never bound at all.
TEST_F(GuiViewsTest, EmptyAndUnboundLists) {
  addList(0);
  SimpleListView empty, unbound;
  empty.init(holder, "List");
  EXPECT_EQ(empty.getCurrentItemIndex(), -1);
  EXPECT_EQ(empty.getItemNum(), 0);
  EXPECT_EQ(empty.getItemDestination(0), Vec2::ZERO);
  empty.jumpToItem(0);
  empty.scrollToItem(0);

  unbound.init(holder, "Nothing");
  EXPECT_EQ(unbound.getCurrentItemIndex(), -1);
  EXPECT_EQ(unbound.getItemNum(), 0);
  EXPECT_FALSE(unbound.isPressed());
  EXPECT_FALSE(unbound.isTouchEnable());
  EXPECT_EQ(unbound.getInnerContainerPosition(), Vec2::ZERO);
  unbound.jumpToItem(1);
  unbound.setAllTouchEnable(true);
  unbound.setVisibility(false);
  // The unbound wrapper leaves the holder untouched.
  EXPECT_TRUE(holder->isVisible());

  SimplePageView pages;
  EXPECT_EQ(pages.getCurrentPageIndex(), -1);
  EXPECT_EQ(pages.getPageNum(), 0);
  pages.scrollToPage(0);
  SimpleScrollView scroll;
  scroll.update();
  // With no view bound, update leaves the wrapper not stable.
  EXPECT_FALSE(scroll.isStable());
}

// With its pages' touch handling off the page view swallows what it claims; on, a listener behind sees it.
TEST_F(GuiViewsTest, PageSwallowingAndPages) {
  ui::PageView* view = ui::PageView::create();
  view->setName("Pages");
  view->setContentSize(Size(100, 100));
  for (int i = 0; i < 3; ++i) {
    ui::Layout* page = ui::Layout::create();
    page->setContentSize(Size(100, 100));
    view->addPage(page);
  }
  holder->addChild(view);
  int behind = 0;
  // Its began handler counts the touch and returns false, so it never claims the touch itself.
  auto* listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&](Touch*, Event*) { return ++behind, false; };
  // At fixed priority 1 the listener is reached after the widgets' scene-graph listeners, so it
  // only counts touches none of them swallowed.
  director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

  SimplePageView wrapper;
  wrapper.init(holder, "Pages");
  ASSERT_EQ(wrapper.page(), view);
  EXPECT_TRUE(view->isSwallowTouches()) << "init changes nothing";
  const struct {
    const char* why;
    void (*act)(SimplePageView&);
    bool swallows;
    int seen;
  } cases[] = {
      {"as built", [](SimplePageView&) {}, true, 0},
      {"pages on", [](SimplePageView& w) { w.setAllTouchEnable(true); }, false, 0},  // the page itself swallows
      {"pages off", [](SimplePageView& w) { w.setAllTouchEnable(false); }, true, 0},
      {"view on", [](SimplePageView& w) { w.setTouchEnable(true); }, false, 1},
      {"view off", [](SimplePageView& w) { w.setTouchEnable(false); }, false, 1},
  };
  // Each case resets the count, applies its change on top of the cases before it, and taps the
  // view's centre.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    behind = 0;
    c.act(wrapper);
    EXPECT_EQ(view->isSwallowTouches(), c.swallows);
    begin(50, 50);
    end(50, 50, 10);
    EXPECT_EQ(behind, c.seen);
  }
  // The last two cases leave the view and its pages with touch off.
  EXPECT_FALSE(wrapper.isTouchEnable());
  for (ui::Widget* page : view->getItems()) EXPECT_FALSE(page->isTouchEnabled());

  EXPECT_EQ(wrapper.getPageNum(), 3);
  // 25 frames let the scroll to page 2 finish before the index is read.
  wrapper.scrollToPage(2);
  runFrames(25);
  EXPECT_EQ(wrapper.getCurrentPageIndex(), 2);
  wrapper.removePageAtIndex(0);
  EXPECT_EQ(wrapper.getPageNum(), 2);
}

TEST_F(GuiViewsTest, ScrollStability) {
  ui::ScrollView* view = ui::ScrollView::create();
  view->setName("Scroll");
  view->setContentSize(Size(100, 100));
  // A 300-high container in a 100-high view can move from y -200 to 0.
  view->setInnerContainerSize(Size(100, 300));
  holder->addChild(view);
  SimpleScrollView wrapper;
  wrapper.init(holder, "Scroll");
  EXPECT_FALSE(view->isSwallowTouches());
  EXPECT_FALSE(view->isScrollBarAutoHideEnabled());
  // init recorded the first position, so an update at the same place counts as stable.
  view->getInnerContainer()->setPosition(Vec2(0, 0));
  wrapper.update();
  EXPECT_TRUE(wrapper.isStable()) << "(0, 0) against the first (0, 0)";
  const struct {
    float move;
    bool stable;
  } moves[] = {{0, true}, {1.9f, true}, {2.0f, false}, {5, false}};
  // Each case puts the container back at 0 and updates, then moves it down and updates again. A
  // move under 2 points (1.9) still counts as stable; 2 or more does not.
  for (const auto& m : moves) {
    SCOPED_TRACE(m.move);
    view->getInnerContainer()->setPosition(Vec2(0, 0));
    wrapper.update();
    view->getInnerContainer()->setPosition(Vec2(0, -m.move));
    wrapper.update();
    EXPECT_EQ(wrapper.isStable(), m.stable);
  }
  // Top-aligned means 100 - 300 = -200. The next update sees the jump from the last case's -5 and
  // reports not stable.
  wrapper.jumpToTop();
  EXPECT_EQ(wrapper.getInnerContainerPosition(), Vec2(0, -200));
  wrapper.update();
  EXPECT_FALSE(wrapper.isStable());
  begin(50, 50);
  EXPECT_TRUE(wrapper.isPressed());
  end(50, 50, 10);
  EXPECT_FALSE(wrapper.isPressed());
  wrapper.setTouchEnable(false);
  EXPECT_FALSE(wrapper.isTouchEnable());
}

// The wrapper holds its widget: the layout can go first; "Delete" gives the reference back.
TEST_F(GuiViewsTest, WidgetsFreedUnderLiveWrappers) {
  addList(3);
  auto* list = new SimpleListView();
  list->init(holder, "List");
  // After the holder leaves the scene and the pool is drained, the list survives only through the
  // wrapper.
  holder->removeFromParent();
  drainPool();
  EXPECT_EQ(list->getItemNum(), 3);
  list->jumpToItem(1);
  list->setVisibility(false);  // the list's parent went: nothing
  SimpleListView::Delete(list);
  // Delete accepts null for each of the four classes.
  SimpleListView::Delete(nullptr);
  SimplePageView::Delete(nullptr);
  SimpleScrollView::Delete(nullptr);
  module::gui::TextField::Delete(nullptr);
}

class GuiTextFieldTest : public GuiViewsTest {
protected:
  void SetUp() override {
    GuiViewsTest::SetUp();
    // Created with a placeholder. Box sits at the holder's origin, so taps at (50, 50) hit the
    // field's centre.
    field = ui::TextField::create("name", "", 12);
    field->ignoreContentAdaptWithSize(false);
    field->setContentSize(Size(80, 30));
    field->setPosition(Vec2(50, 50));
    field->setName("Field");
    Node* box = Node::create();
    box->setName("Box");
    box->addChild(field);
    holder->addChild(box);
  }
  static void type(const std::string& text) {
    IMEDispatcher::sharedDispatcher()->dispatchInsertText(text.data(), text.size());
  }

  ui::TextField* field = nullptr;
};

TEST_F(GuiTextFieldTest, FlagsFromTypingAndReturn) {
  module::gui::TextField wrapper;
  wrapper.init(holder, "Field");
  EXPECT_EQ(wrapper.field(), nullptr) << "one level down only";
  wrapper.init(holder, "Box", "Field");
  ASSERT_EQ(wrapper.field(), field);
  EXPECT_FALSE(field->isSwallowTouches());

  // The tap attaches the field to the keyboard, so typed text reaches it.
  begin(50, 50);
  end(50, 50);
  runFrames(1);
  type("a");
  EXPECT_FALSE(wrapper.isInsertText()) << "a tick later";
  runFrames(1);
  EXPECT_TRUE(wrapper.isInsertText());
  EXPECT_FALSE(wrapper.isImputted());
  wrapper.reset();
  IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
  runFrames(1);
  EXPECT_FALSE(wrapper.isInsertText()) << "deleting alone sets neither";
  EXPECT_FALSE(wrapper.isImputted());
  // The a was deleted above, so typing ok and a newline leaves "ok". The newline sets the entered
  // flag and is not kept in the text.
  type("ok\n");
  runFrames(1);
  EXPECT_TRUE(wrapper.isImputted());
  EXPECT_TRUE(wrapper.isInsertText());
  EXPECT_STREQ(wrapper.text(), "ok");
  // Turning touch off also clears both flags.
  wrapper.setTouchEnable(false);
  EXPECT_FALSE(wrapper.isImputted());
  EXPECT_FALSE(wrapper.isInsertText());
  EXPECT_FALSE(wrapper.isTouchEnable());
  begin(50, 50);
  end(50, 50);
  EXPECT_FALSE(field->isAttachedWithIME()) << "no keyboard";
  wrapper.setTouchEnable(true);
  EXPECT_FALSE(field->isSwallowTouches());
}

TEST_F(GuiTextFieldTest, TextAndColours) {
  module::gui::TextField wrapper;
  EXPECT_STREQ(wrapper.text(), "") << "unbound";
  EXPECT_FALSE(wrapper.isTouchEnable());
  // Before init there is no field to write to.
  wrapper.setText("x");
  wrapper.init(holder, "Box", "Field");
  // Colour parts keep only their low eight bits: 300 becomes 44 (300 - 256) and -1 becomes 255.
  wrapper.setPlaceHolder("who?", 300, -1, 0, 255);
  EXPECT_EQ(field->getPlaceHolder(), "who?");
  EXPECT_EQ(field->getPlaceHolderColor(), Color4B(44, 255, 0, 255));
  wrapper.setTextColor(300, 0, 0, 255);
  EXPECT_EQ(field->getTextColor(), Color4B(44, 0, 0, 255));
  wrapper.setText("abc");
  // The pointer is kept across the write to the field below.
  const char* copy = wrapper.text();
  EXPECT_STREQ(copy, "abc");
  field->setString(std::string(200, 'z'));  // the field's storage moves; the copy stays
  EXPECT_STREQ(copy, "abc");
  wrapper.clearText();
  EXPECT_STREQ(wrapper.text(), "");
}

// A deleted wrapper's handler stays on the field and does nothing.
TEST_F(GuiTextFieldTest, ADeletedWrapper) {
  // After Delete, the field still takes typing on its own: a and a newline leave "a".
  auto* wrapper = module::gui::TextField::New();
  wrapper->init(holder, "Box", "Field");
  module::gui::TextField::Delete(wrapper);
  begin(50, 50);
  end(50, 50);
  type("a\n");
  runFrames(1);
  EXPECT_EQ(field->getString(), "a");
}

}  // namespace
