// Layout readers of the scroll, list and page views and the text field: every field written is read back,
// and the children lists and page views accept.

#include "CsbLoaderFixture.h"

#include "ui/UIListView.h"
#include "ui/UIPageView.h"
#include "ui/UIScrollView.h"
#include "ui/UIText.h"
#include "ui/UITextField.h"

#include <gtest/gtest.h>

namespace {

using namespace csbtest;
using cocos2d::Size;
using cocos2d::Vec2;
namespace ui = cocos2d::ui;
using CsbScrollReaderTest = CsbLoaderTest;

// Converts a Size into the same pair form as dims for comparison.
Dims dimsOf(const Size& size) { return {size.width, size.height}; }

// Shared non-default panel settings: clipping off, color type 1 (read back as SOLID) and opacity
// 128; the color's fourth component does not reach the Color3B.
fix::PanelOptions background() {
  fix::PanelOptions panel;
  panel.clipEnabled = false;
  panel.colorType = 1;
  panel.bgColor = {10, 20, 30, 255};
  panel.bgColorOpacity = 128;
  return panel;
}

// Each written direction number is paired with the direction read back; 7 and -1 lie outside 0 to
// 3 and come back as NONE.
TEST_F(CsbScrollReaderTest, ScrollView) {
  const struct {
    int direction;
    ui::ScrollView::Direction read;
  } directions[] = {
      {0, ui::ScrollView::Direction::NONE},       {1, ui::ScrollView::Direction::VERTICAL},
      {2, ui::ScrollView::Direction::HORIZONTAL}, {3, ui::ScrollView::Direction::BOTH},
      {7, ui::ScrollView::Direction::NONE},       {-1, ui::ScrollView::Direction::NONE},
  };
  for (const auto& d : directions) {
    SCOPED_TRACE(d.direction);
    fix::ScrollViewOptions options;
    options.panel = background();
    options.innerSize = {150, 400};
    options.direction = d.direction;
    options.bounceEnabled = true;
    options.scrollbarAutoHide = false;
    options.scrollbarAutoHideTime = 0.5f;
    fix::Node spec = fix::scrollView("Scroll", options).sized(100, 200).at(3, 4);
    spec.touchEnabled = true;
    spec.add(fix::text("Label").at(10, 10));
    auto* view = dynamic_cast<ui::ScrollView*>(loadChild(spec));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getDirection(), d.read);
    EXPECT_EQ(dimsOf(view->getInnerContainerSize()), (Dims{150, 400}));
    // The inner container is 400 tall in a 200-tall view, so it sits at y = 200 - 400 = -200 and
    // its top lines up with the view's top.
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -200)) << "top left";
    EXPECT_EQ(dims(view), (Dims{100, 200}));
    EXPECT_TRUE(view->isBounceEnabled());
    // The loop never sets scrollbarEnabled, yet the bars are on.
    EXPECT_TRUE(view->isScrollBarEnabled());
    EXPECT_FALSE(view->isScrollBarAutoHideEnabled());
    EXPECT_EQ(view->getScrollBarAutoHideTime(), 0.5f);
    EXPECT_FALSE(view->isClippingEnabled()) << "as the file says";
    EXPECT_EQ(view->getBackGroundColorType(), ui::Layout::BackGroundColorType::SOLID);
    EXPECT_EQ(view->getBackGroundColor(), cocos2d::Color3B(10, 20, 30));
    EXPECT_EQ(view->getBackGroundColorOpacity(), 128);
    EXPECT_TRUE(view->isTouchEnabled());
    ASSERT_EQ(view->getChildrenCount(), 1);
    // The child lands in the inner container, and the view's own children list is the inner
    // container's, which is why the lookups by name and by index agree.
    EXPECT_EQ(view->getChildren().at(0)->getParent(), view->getInnerContainer());
    EXPECT_EQ(view->getChildByName("Label"), view->getChildren().at(0));
  }

  // Bars off: auto-hide and its time keep their defaults.
  fix::ScrollViewOptions options;
  // With the bars off, the written auto-hide flag and time of 3 are not applied, and 0.2 and
  // auto-hide on stay; with no inner size written, the inner container takes the view's 50 by 50.
  options.scrollbarEnabled = false;
  options.scrollbarAutoHide = false;
  options.scrollbarAutoHideTime = 3;
  auto* view = dynamic_cast<ui::ScrollView*>(loadChild(fix::scrollView("Bare", options).sized(50, 50)));
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->isScrollBarEnabled());
  EXPECT_TRUE(view->isScrollBarAutoHideEnabled());
  EXPECT_EQ(view->getScrollBarAutoHideTime(), 0.2f);
  EXPECT_FALSE(view->isBounceEnabled());
  EXPECT_EQ(dimsOf(view->getInnerContainerSize()), (Dims{50, 50}));
}

// The direction comes from the direction type: empty gives HORIZONTAL, any other text VERTICAL. A
// horizontal list reads gravity from the vertical type and a vertical list from the horizontal
// type, ignoring the other; empty gives TOP or LEFT, and an unknown value or direction keeps
// CENTER_VERTICAL.
TEST_F(CsbScrollReaderTest, ListViewDirectionGravityAndItems) {
  const struct {
    const char* directionType;
    const char* horizontalType;
    const char* verticalType;
    ui::ScrollView::Direction direction;
    ui::ListView::Gravity gravity;
  } cases[] = {
      {"", "", "", ui::ScrollView::Direction::HORIZONTAL, ui::ListView::Gravity::TOP},
      {"", "Align_Right", "Align_Bottom", ui::ScrollView::Direction::HORIZONTAL, ui::ListView::Gravity::BOTTOM},
      {"", "", "Align_VerticalCenter", ui::ScrollView::Direction::HORIZONTAL,
       ui::ListView::Gravity::CENTER_VERTICAL},
      {"Vertical", "", "Align_Bottom", ui::ScrollView::Direction::VERTICAL, ui::ListView::Gravity::LEFT},
      {"Vertical", "Align_Right", "", ui::ScrollView::Direction::VERTICAL, ui::ListView::Gravity::RIGHT},
      {"Vertical", "Align_HorizontalCenter", "", ui::ScrollView::Direction::VERTICAL,
       ui::ListView::Gravity::CENTER_HORIZONTAL},
      {"Vertical", "Align_Nowhere", "", ui::ScrollView::Direction::VERTICAL,
       ui::ListView::Gravity::CENTER_VERTICAL},  // unknown: the default stays
      {"Diagonal", "", "", ui::ScrollView::Direction::VERTICAL, ui::ListView::Gravity::CENTER_VERTICAL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.directionType << "/" << c.horizontalType << "/" << c.verticalType);
    fix::ListViewOptions options;
    options.panel = background();
    options.innerSize = {100, 300};
    // The numeric direction 2 would be horizontal, yet "Vertical" cases still come out vertical.
    options.direction = 2;  // not read
    options.bounceEnabled = true;
    options.itemMargin = 6;
    options.directionType = c.directionType;
    options.horizontalType = c.horizontalType;
    options.verticalType = c.verticalType;
    fix::Node spec = fix::listView("List", options).sized(100, 100);
    spec.add(fix::panel("Row0").sized(100, 30));
    // The plain node is not added as an item, so two items and two children remain.
    spec.add(fix::node("Plain"));  // not a widget: dropped
    spec.add(fix::button("Row1").sized(100, 30));
    auto* list = dynamic_cast<ui::ListView*>(loadChild(spec));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getDirection(), c.direction);
    EXPECT_EQ(list->getGravity(), c.gravity);
    EXPECT_EQ(list->getItemsMargin(), 6);
    EXPECT_TRUE(list->isBounceEnabled());
    EXPECT_EQ(list->getBackGroundColor(), cocos2d::Color3B(10, 20, 30));
    ASSERT_EQ(list->getItemCount(), 2);
    EXPECT_EQ(list->getItem(0)->getName(), "Row0");
    EXPECT_EQ(list->getItem(1)->getName(), "Row1");
    EXPECT_EQ(list->getChildrenCount(), 2);
  }
}

// A button is not a page, while a scroll view counts as one alongside the panels, so three pages
// are built and the scroll view is page 1.
TEST_F(CsbScrollReaderTest, PageViewTakesLayoutsOnly) {
  fix::PageViewOptions options;
  options.panel = background();
  // Overrides the shared background's clip setting of false.
  options.panel.clipEnabled = true;
  fix::Node spec = fix::pageView("Pages", options).sized(120, 80);
  spec.add(fix::panel("P0").sized(120, 80));
  spec.add(fix::button("NotAPage"));
  spec.add(fix::scrollView("AlsoALayout").sized(120, 80));
  spec.add(fix::panel("P2").sized(120, 80));
  auto* pages = dynamic_cast<ui::PageView*>(loadChild(spec));
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(dims(pages), (Dims{120, 80}));
  EXPECT_TRUE(pages->isClippingEnabled());
  EXPECT_EQ(pages->getBackGroundColorOpacity(), 128);
  ASSERT_EQ(pages->getPageCount(), 3);
  EXPECT_EQ(pages->getItem(1)->getName(), "AlsoALayout");
  EXPECT_EQ(pages->getDirection(), ui::ScrollView::Direction::HORIZONTAL);
}

TEST_F(CsbScrollReaderTest, TextField) {
  fix::TextFieldOptions options;
  options.placeHolder = "Name";
  options.text = "abcdef";
  options.fontName = "Sans";
  options.fontSize = 18;
  options.maxLengthEnabled = true;
  options.maxLength = 4;
  options.passwordEnabled = true;
  options.passwordStyleText = "#";
  fix::Node spec = fix::textField("Field", options).sized(90, 24).at(7, 8);
  spec.touchEnabled = true;
  auto* field = dynamic_cast<ui::TextField*>(loadChild(spec));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->getPlaceHolder(), "Name");
  EXPECT_EQ(field->getString(), "abcd") << "cut by the maximum that follows it";
  EXPECT_EQ(field->getFontName(), "Sans");
  EXPECT_EQ(field->getFontSize(), 18);
  EXPECT_TRUE(field->isMaxLengthEnabled());
  EXPECT_EQ(field->getMaxLength(), 4);
  EXPECT_TRUE(field->isPasswordEnabled());
  EXPECT_EQ(field->getPasswordStyleText(), "#");
  // Content adapt is off, so the written size of 90 by 24 holds.
  EXPECT_FALSE(field->isIgnoreContentAdaptWithSize());
  EXPECT_EQ(dims(field), (Dims{90, 24}));
  EXPECT_EQ(field->getPosition(), Vec2(7, 8));
  EXPECT_TRUE(field->isTouchEnabled());

  // Off flags leave the maximum and the style alone.
  fix::TextFieldOptions plain;
  plain.text = "abcdef";
  plain.maxLength = 2;
  plain.passwordStyleText = "#";
  field = dynamic_cast<ui::TextField*>(loadChild(fix::textField("Plain", plain).sized(10, 10)));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->getString(), "abcdef");
  // With the flags off, the maximum reads as 0 and the style text stays the default instead of
  // "#".
  EXPECT_EQ(field->getMaxLength(), 0);
  EXPECT_EQ(field->getPasswordStyleText(), "\u2022");
}

}  // namespace
