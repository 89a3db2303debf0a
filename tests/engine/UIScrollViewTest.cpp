// Scroll view: the inner container and its jumps, dragging, taking a touch over from a widget inside,
// inertia and bounce on the injected clock, and the scroll bars.

#include "support/engine/TouchTest.h"
#include "ui/UIButton.h"
#include "ui/UIScrollView.h"
#include "ui/UIScrollViewBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace cocos2d;
using ui::ScrollView;
using ui::Widget;

class UIScrollViewTest : public enginesupport::TouchTest {
 protected:
  // A 100x100 view at the origin over an inner container of the given size.
  ScrollView* makeView(ScrollView::Direction direction, Size inner) {
    ScrollView* view = ScrollView::create();
    view->setDirection(direction);
    view->setContentSize(Size(100, 100));
    view->setInnerContainerSize(inner);
    scene->addChild(view);
    return view;
  }

  // Runs frames of 1/30 s until the view stops scrolling by itself (at most max frames).
  int settle(ScrollView* view, int max = 300) {
    int frames = 0;
    while (view->isAutoScrolling() && frames < max) {
      runFrames(1);
      ++frames;
    }
    return frames;
  }
};

TEST_F(UIScrollViewTest, DefaultsAndChildrenInTheInnerContainer) {
  ScrollView* view = makeView(ScrollView::Direction::VERTICAL, Size(100, 300));
  EXPECT_EQ(view->getDirection(), ScrollView::Direction::VERTICAL);
  EXPECT_TRUE(view->isClippingEnabled());
  EXPECT_TRUE(view->isTouchEnabled());
  EXPECT_TRUE(view->isSwallowTouches());
  EXPECT_FALSE(view->isPropagateTouchEvents());
  EXPECT_FALSE(view->isBounceEnabled());
  EXPECT_TRUE(view->isInertiaScrollEnabled());
  EXPECT_TRUE(view->isScrollBarEnabled());
  EXPECT_EQ(view->getInertiaMovementRatio(), 0.7f);
  EXPECT_EQ(view->getTouchMoveVelocityRatio(), 1.0f);
  EXPECT_EQ(view->getAutoScrollTimeDivisor(), 5);

  ui::Layout* inner = view->getInnerContainer();
  EXPECT_EQ(inner->getAnchorPoint(), Vec2::ZERO);
  EXPECT_TRUE(inner->isCascadeOpacityEnabled());
  EXPECT_TRUE(inner->isCascadeColorEnabled());
  EXPECT_EQ(inner->getLocalZOrder(), 1);
  EXPECT_EQ(inner->getParent(), view);

  Node* child = Node::create();
  child->setName("child");
  view->addChild(child);
  EXPECT_EQ(child->getParent(), inner);
  EXPECT_EQ(view->getChildrenCount(), 1);
  EXPECT_EQ(view->getChildByName("child"), child);
  EXPECT_EQ(utils::findChildren(*scene, "//child"), std::vector<Node*>{child});
  view->removeChild(child);
  EXPECT_EQ(view->getChildrenCount(), 0);

  view->setAutoScrollTimeDivisor(0);
  view->setAutoScrollTimeDivisor(-3);
  EXPECT_EQ(view->getAutoScrollTimeDivisor(), 5) << "a divisor of 0 or less is ignored";
}

TEST_F(UIScrollViewTest, InnerSizeAndJumps) {
  ScrollView* view = makeView(ScrollView::Direction::BOTH, Size(300, 400));
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -300)) << "top left";

  const struct {
    const char* jump;
    void (*act)(ScrollView*);
    Vec2 position;
  } jumps[] = {
      {"bottom", [](ScrollView* v) { v->jumpToBottom(); }, Vec2(0, 0)},
      {"right", [](ScrollView* v) { v->jumpToRight(); }, Vec2(-200, 0)},
      {"top", [](ScrollView* v) { v->jumpToTop(); }, Vec2(-200, -300)},
      {"left", [](ScrollView* v) { v->jumpToLeft(); }, Vec2(0, -300)},
      {"50% down", [](ScrollView* v) { v->jumpToPercentVertical(50); }, Vec2(0, -150)},
      {"100% down", [](ScrollView* v) { v->jumpToPercentVertical(100); }, Vec2(0, 0)},
      {"25% right", [](ScrollView* v) { v->jumpToPercentHorizontal(25); }, Vec2(-50, 0)},
  };
  for (const auto& j : jumps) {
    SCOPED_TRACE(j.jump);
    j.act(view);
    EXPECT_EQ(view->getInnerContainerPosition(), j.position);
  }

  // Smaller than the view grows to it; a new size takes the container back to the top left.
  view->setInnerContainerSize(Size(50, 500));
  EXPECT_EQ(enginesupport::dims(view->getInnerContainerSize()), (enginesupport::Dims{100, 500}));
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -400));
  view->setContentSize(Size(100, 200));
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -300));

  // A vertical view keeps x in its jumps.
  ScrollView* vertical = makeView(ScrollView::Direction::VERTICAL, Size(100, 300));
  vertical->jumpToRight();
  EXPECT_EQ(vertical->getInnerContainerPosition(), Vec2(0, -200));
}

// Moves outside the view are ignored, off-axis parts dropped, and the container stays in bounds.
TEST_F(UIScrollViewTest, DraggingMovesTheContainerAlongItsAxis) {
  ScrollView* view = makeView(ScrollView::Direction::VERTICAL, Size(100, 300));
  view->setInertiaScrollEnabled(false);
  begin(50, 20);
  EXPECT_TRUE(view->isPressed());
  move(70, 50, 10);  // up 30, right 20: the content follows upwards
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -170));
  move(70, 120, 10);  // the finger leaves the view
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -170));
  move(70, 90, 10);  // back in: the previous point was outside
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -170));
  move(70, 95, 10);
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -165));
  end(70, 95, 10);
  EXPECT_FALSE(view->isPressed());

  for (int drag = 0; drag < 2; ++drag) {  // 90 up twice from -165: clamped at 0
    begin(50, 10);
    for (float y = 20; y <= 100; y += 10) move(50, y, 10);
    end(50, 100, 10);
  }
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
}

// The move that takes a touch from a widget inside: beyond 7/160 inch from where the widget's touch began,
// along the scroll axis, on the screen (pixels over DPI).
TEST_F(UIScrollViewTest, TakingATouchFromAWidgetInside) {
  const struct {
    float scale;
    int dpi;
    float pixels;
    bool along;
    bool scrolls;
  } cases[] = {
      {1, 160, 6, true, false},  {1, 160, 7, true, false},  {1, 160, 8, true, true},
      {1, 160, 8, false, false}, {0.5f, 160, 7, true, false}, {0.5f, 160, 8, true, true},
      {1, 320, 8, true, false},  {1, 320, 14, true, false}, {1, 320, 15, true, true},
      {0.5f, 320, 15, true, true}, {0.5f, 320, 15, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", dpi " << c.dpi << ", " << c.pixels << " px "
                                    << (c.along ? "along" : "across"));
    useScreen(c.scale, c.dpi);
    ScrollView* view = makeView(ScrollView::Direction::VERTICAL, Size(100, 300));
    view->setInertiaScrollEnabled(false);
    ui::Button* button = ui::Button::create();
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(Size(80, 80));
    button->setPosition(Vec2(50, 250));  // in view at (50, 50) while the view shows the top
    view->addChild(button);
    std::vector<std::string> events;
    button->addTouchEventListener([&](Ref*, Widget::TouchEventType type) {
      events.push_back(type == Widget::TouchEventType::ENDED ? "ended" : type == Widget::TouchEventType::CANCELED ? "canceled" : "");
    });
    const float points = c.pixels / c.scale;
    begin(50, 50);
    EXPECT_TRUE(view->isPressed());
    const float x = c.along ? 50 : 50 + points, y = c.along ? 50 + points : 50;
    move(x, y, 10);
    EXPECT_EQ(view->getInnerContainerPosition().y != -200, c.scrolls);
    EXPECT_EQ(button->isHighlighted(), !c.scrolls);
    end(x, y, 10);
    EXPECT_EQ(events.back(), c.scrolls ? "canceled" : "ended");
    view->removeFromParent();
  }
}

// The release speed: the last five moves (the release counts as one) over their time, zero when they took
// half a second or more; the coast goes velocity × movement ratio over (|velocity| / divisor)^¼ seconds.
TEST_F(UIScrollViewTest, InertiaOnTheInjectedClock) {
  const struct {
    float movementRatio, velocityRatio;
    int divisor;
    int msPerMove;
    float velocity;  // expected, points per second
  } cases[] = {
      {0.7f, 1.0f, 5, 10, 800},   // 40 points in 50 ms
      {0.95f, 0.7f, 70, 10, 560},
      {0.7f, 1.0f, 5, 100, 0},    // 500 ms
      {0.7f, 1.0f, 5, 99, 40 / 0.495f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.movementRatio << ", " << c.velocityRatio << ", " << c.divisor << ", "
                                    << c.msPerMove << " ms");
    ScrollView* view = makeView(ScrollView::Direction::VERTICAL, Size(100, 2000));
    view->setInertiaMovementRatio(c.movementRatio);
    view->setTouchMoveVelocityRatio(c.velocityRatio);
    view->setAutoScrollTimeDivisor(c.divisor);
    begin(50, 10);
    for (float y = 20; y <= 60; y += 10) move(50, y, c.msPerMove);
    end(50, 60, c.msPerMove);
    const Vec2 start = view->getInnerContainerPosition();
    EXPECT_EQ(start, Vec2(0, -1900 + 50));
    if (c.velocity == 0) {
      EXPECT_FALSE(view->isAutoScrolling());
      view->removeFromParent();
      continue;
    }
    ASSERT_TRUE(view->isAutoScrolling());
    const double distance = c.velocity * c.movementRatio;
    const double duration = std::pow(c.velocity / c.divisor, 0.25);
    const int frames = 15;
    runFrames(frames);
    const double p = frames / 30.0 / duration - 1;
    EXPECT_NEAR(view->getInnerContainerPosition().y, start.y + distance * (1 + p * p * p * p * p), 0.05);
    settle(view);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_NEAR(view->getInnerContainerPosition().y, start.y + distance, 1e-3);
    view->removeFromParent();
  }
}

// With bounce, a pull beyond the edge follows the finger at half speed and springs back on release.
TEST_F(UIScrollViewTest, BounceBack) {
  ScrollView* view = makeView(ScrollView::Direction::VERTICAL, Size(100, 300));
  view->setBounceEnabled(true);
  begin(50, 90);
  move(50, 70, 10);  // pulls the top down: out of bounds after this move
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -220));
  move(50, 50, 10);  // halved
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -230));
  end(50, 50, 10);
  EXPECT_TRUE(view->isAutoScrolling()) << "bounce back";
  const int frames = settle(view);
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -200));
  EXPECT_LE(frames, 31) << "about a second";
  EXPECT_GE(frames, 25);

  // Without bounce, the same pull stops at the edge, and the coast that follows stays there.
  view->setBounceEnabled(false);
  begin(50, 90);
  move(50, 70, 10);
  move(50, 50, 10);
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -200));
  end(50, 50, 10);
  settle(view);
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -200));
}

TEST_F(UIScrollViewTest, ScrollBars) {
  ScrollView* view = makeView(ScrollView::Direction::BOTH, Size(200, 400));
  ui::ScrollViewBar* vertical = view->getVerticalScrollBar();
  ui::ScrollViewBar* horizontal = view->getHorizontalScrollBar();
  ASSERT_TRUE(vertical && horizontal);
  EXPECT_EQ(vertical->getLocalZOrder(), 2);
  EXPECT_EQ(vertical->getParent(), view);
  EXPECT_EQ(vertical->getColor(), Color3B(52, 65, 87));
  EXPECT_EQ(vertical->getOpacity(), GLubyte(102));
  EXPECT_EQ(horizontal->getRotation(), 90);
  // Length: (100 - 2 × 20) × 100 / inner; at the top left the vertical bar sits at the top, 20 from the edge.
  EXPECT_FLOAT_EQ(vertical->getLength(), 15);
  EXPECT_FLOAT_EQ(horizontal->getLength(), 30);
  EXPECT_EQ(vertical->getPosition(), Vec2(80, 100 - 15 - 20));
  EXPECT_EQ(horizontal->getPosition(), Vec2(20, 20));
  EXPECT_EQ(vertical->getDisplayedOpacity(), 102) << "shown by the new inner size";
  runFrames(8);
  EXPECT_EQ(vertical->getDisplayedOpacity(), 0) << "hidden until the next scroll";

  view->jumpToBottom();
  EXPECT_EQ(vertical->getPosition(), Vec2(80, 20));
  EXPECT_EQ(vertical->getDisplayedOpacity(), 102);
  runFrames(4);  // 0.13 s of the 0.2 s
  EXPECT_GT(vertical->getDisplayedOpacity(), 0);
  EXPECT_LT(vertical->getDisplayedOpacity(), 102);
  runFrames(3);
  EXPECT_EQ(vertical->getDisplayedOpacity(), 0);

  view->setScrollBarAutoHideEnabled(false);
  runFrames(10);
  EXPECT_EQ(vertical->getDisplayedOpacity(), 102) << "always shown";

  view->setScrollBarEnabled(false);
  EXPECT_EQ(view->getVerticalScrollBar(), nullptr);
  EXPECT_EQ(view->getHorizontalScrollBar(), nullptr);
  view->setScrollBarEnabled(true);
  ASSERT_NE(view->getVerticalScrollBar(), nullptr);
  EXPECT_FALSE(view->getVerticalScrollBar()->isAutoHideEnabled()) << "settings survive";
  view->setDirection(ScrollView::Direction::VERTICAL);
  EXPECT_EQ(view->getHorizontalScrollBar(), nullptr);
}

TEST_F(UIScrollViewTest, DragDistance) {
  const struct {
    float scale;
    int dpi;
    Vec2 distance;
    bool drag;
  } cases[] = {
      {1, 160, Vec2(7, 0), false}, {1, 160, Vec2(7.01f, 0), true}, {1, 160, Vec2(0, 8), true},
      {1, 320, Vec2(8, 0), false}, {1, 320, Vec2(14.1f, 0), true}, {0.5f, 160, Vec2(14, 0), false},
      {0.5f, 160, Vec2(15, 0), true}, {1, 160, Vec2(5, 5), true},
  };
  for (const auto& c : cases) {
    useScreen(c.scale, c.dpi);
    EXPECT_EQ(ScrollView::isDragDistance(c.distance), c.drag)
        << c.scale << " " << c.dpi << " " << c.distance.x << "," << c.distance.y;
  }
}

}  // namespace
