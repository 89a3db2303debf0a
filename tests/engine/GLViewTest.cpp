/*
 * Checks GLView's resolution policies and touch handling on headless views. The policy table fits
 * a 500 x 250 design into a 1000 x 1000 frame (scaleX 2, scaleY 4) under each policy, and also
 * into a tall frame. It compares the scales, the resulting design size, the viewport and the
 * visible area. Other tests check the Director's copies of these sizes and its y-flipping
 * conversion. ViewTouchTest feeds single touches through the view's handleTouches methods and
 * records what an all-at-once listener receives, including slot ids and the limit on simultaneous
 * touches.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "2d/CCNode.h"
#include "base/CCDirector.h"
#include "base/CCEventDispatcher.h"
#include "base/CCEventListenerTouch.h"
#include "base/CCTouch.h"
#include "support/engine/HeadlessEngine.h"
#include "support/engine/HeadlessView.h"

using namespace cocos2d;
using enginesupport::HeadlessView;

namespace {

constexpr float kTolerance = 1e-3f;

class GLViewTest : public enginesupport::HeadlessEngineTest {};

// One row per policy: the inputs, then the expected scales, the design size after the fit, the
// viewport in frame pixels, and the visible area in design points.
struct PolicyCase {
  const char* what;
  Size frame;
  Size design;
  ResolutionPolicy policy;
  // Expected, worked out by hand.
  float scaleX, scaleY;
  Size designAfter;
  Rect viewPort;
  Size visibleSize;
  Vec2 visibleOrigin;
};

TEST_F(GLViewTest, EveryPolicyFitsTheDesignIntoTheFrame) {
  // NO_BORDER takes max(2, 4) = 4, so the design becomes 2000 x 1000 pixels centred at x -500, and
  // only 1000 / 4 = 250 points show, starting at x 125. FIXED_HEIGHT also scales by 4, but it
  // narrows the design to 250 instead of cropping.
  const PolicyCase cases[] = {
      {"exact fit stretches each axis",
       {1000, 1000},
       {500, 250},
       ResolutionPolicy::EXACT_FIT,
       2,
       4,
       {500, 250},
       {0, 0, 1000, 1000},
       {500, 250},
       {0, 0}},
      {"no border takes the larger scale and crops",
       {1000, 1000},
       {500, 250},
       ResolutionPolicy::NO_BORDER,
       4,
       4,
       {500, 250},
       {-500, 0, 2000, 1000},
       {250, 250},
       {125, 0}},
      {"show all takes the smaller scale and letterboxes",
       {1000, 1000},
       {500, 250},
       ResolutionPolicy::SHOW_ALL,
       2,
       2,
       {500, 250},
       {0, 250, 1000, 500},
       {500, 250},
       {0, 0}},
      {"fixed height widens the design",
       {1000, 1000},
       {500, 250},
       ResolutionPolicy::FIXED_HEIGHT,
       4,
       4,
       {250, 250},
       {0, 0, 1000, 1000},
       {250, 250},
       {0, 0}},
      {"fixed width heightens the design",
       {1000, 1000},
       {500, 250},
       ResolutionPolicy::FIXED_WIDTH,
       2,
       2,
       {500, 500},
       {0, 0, 1000, 1000},
       {500, 500},
       {0, 0}},
      {"fixed height on a tall phone rounds the width up",
       {1125, 2436},
       {720, 1560},
       ResolutionPolicy::FIXED_HEIGHT,
       2436.0f / 1560,
       2436.0f / 1560,
       {721, 1560},
       {(1125 - 721 * (2436.0f / 1560)) / 2, 0, 721 * (2436.0f / 1560), 2436},
       {721, 1560},
       {0, 0}},
  };
  for (const PolicyCase& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessView* view = HeadlessView::create(c.frame.width, c.frame.height);
    view->setDesignResolutionSize(c.design.width, c.design.height, c.policy);
    EXPECT_NEAR(view->getScaleX(), c.scaleX, kTolerance);
    EXPECT_NEAR(view->getScaleY(), c.scaleY, kTolerance);
    // FIXED_HEIGHT and FIXED_WIDTH change the design size. In the tall case, 1125 / (2436 / 1560)
    // = 720.4 rounds up to 721, which makes the viewport slightly wider than the frame and start
    // just left of 0.
    EXPECT_EQ(view->getDesignResolutionSize().width, c.designAfter.width);
    EXPECT_EQ(view->getDesignResolutionSize().height, c.designAfter.height);
    const Rect& vp = view->getViewPortRect();
    EXPECT_NEAR(vp.origin.x, c.viewPort.origin.x, kTolerance);
    EXPECT_NEAR(vp.origin.y, c.viewPort.origin.y, kTolerance);
    EXPECT_NEAR(vp.size.width, c.viewPort.size.width, kTolerance);
    EXPECT_NEAR(vp.size.height, c.viewPort.size.height, kTolerance);
    EXPECT_NEAR(view->getVisibleSize().width, c.visibleSize.width, kTolerance);
    EXPECT_NEAR(view->getVisibleSize().height, c.visibleSize.height, kTolerance);
    EXPECT_NEAR(view->getVisibleOrigin().x, c.visibleOrigin.x, kTolerance);
    EXPECT_NEAR(view->getVisibleOrigin().y, c.visibleOrigin.y, kTolerance);
    // The director's window is the design size after the fit.
    EXPECT_EQ(director()->getWinSize().width, c.designAfter.width);
  }
}

TEST_F(GLViewTest, FrameSizeIsTheDesignUntilOneIsSetAndZeroDesignsAreIgnored) {
  HeadlessView* view = HeadlessView::create(640, 960);
  // Before any design is set, the design size is the frame size.
  EXPECT_EQ(view->getDesignResolutionSize().width, 640);
  view->setDesignResolutionSize(320, 480, ResolutionPolicy::SHOW_ALL);
  // A design with a zero dimension is ignored, which leaves 320 x 480.
  view->setDesignResolutionSize(0, 100, ResolutionPolicy::SHOW_ALL);
  // Changing the frame afterwards leaves the design as it was set.
  view->setFrameSize(1280, 1920);
  EXPECT_EQ(view->getDesignResolutionSize().width, 320);
  EXPECT_EQ(view->getFrameSize().width, 1280);
}

TEST_F(GLViewTest, DirectorTakesTheViewsSizesAndConvertsViewPointsToGL) {
  HeadlessView* view = HeadlessView::create(1000, 1000);
  view->setDesignResolutionSize(500, 250, ResolutionPolicy::NO_BORDER);
  director()->setOpenGLView(view);
  EXPECT_EQ(director()->getOpenGLView(), view);
  EXPECT_EQ(director()->getWinSize().height, 250);
  EXPECT_EQ(director()->getVisibleSize().width, 250);
  EXPECT_EQ(director()->getVisibleOrigin().x, 125);
  // convertToGL flips y within the 250-point window height, so 250 - 20 = 230; convertToUI undoes
  // it.
  EXPECT_EQ(director()->convertToGL(Vec2(10, 20)), Vec2(10, 230));
  EXPECT_EQ(director()->convertToUI(Vec2(10, 230)), Vec2(10, 20));
}

// Touches through a letterboxed SHOW_ALL view: frame 1000x1000, design 500x250, scale 2, viewport y from 250.
class ViewTouchTest : public GLViewTest {
 protected:
  void SetUp() override {
    GLViewTest::SetUp();
    view = HeadlessView::create(1000, 1000);
    view->setDesignResolutionSize(500, 250, ResolutionPolicy::SHOW_ALL);
    director()->setOpenGLView(view);
    auto* listener = EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const std::vector<Touch*>& touches, Event*) {
      record("began", touches);
    };
    listener->onTouchesMoved = [this](const std::vector<Touch*>& touches, Event*) {
      record("moved", touches);
    };
    listener->onTouchesEnded = [this](const std::vector<Touch*>& touches, Event*) {
      record("ended", touches);
    };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
  }

  // Keeps the raw Touch pointers without retaining them, so lastTouches is usable only while the
  // view still holds those touches.
  void record(const char* phase, const std::vector<Touch*>& touches) {
    for (Touch* touch : touches)
      seen.push_back({phase, touch->getID(), touch->getLocation(), touch->getDelta()});
    lastTouches = touches;
  }

  // Wraps one touch into the one-element arrays the GLView handlers take, then calls the chosen
  // member-pointer handler on the view.
  void send(void (GLView::*handler)(int, std::intptr_t[], float[], float[]), std::intptr_t id, float x,
            float y) {
    std::intptr_t ids[] = {id};
    float xs[] = {x};
    float ys[] = {y};
    (view->*handler)(1, ids, xs, ys);
  }

  struct Seen {
    const char* phase;
    int id;
    Vec2 location;
    Vec2 delta;
  };
  HeadlessView* view = nullptr;
  std::vector<Seen> seen;
  std::vector<Touch*> lastTouches;
};

TEST_F(ViewTouchTest, FramePixelsBecomeDesignPointsWithYUp) {
  // Frame (100, 300) minus the viewport origin (0, 250), divided by scale 2, is view point (50,
  // 25). Flipped, GL y is 250 - 25 = 225.
  send(&GLView::handleTouchesBegin, 900, 100, 300);  // view point (50, 25)
  send(&GLView::handleTouchesMove, 900, 120, 310);   // view point (60, 30)
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].location, Vec2(50, 225));
  EXPECT_EQ(seen[0].delta, Vec2(0, 0));
  EXPECT_EQ(seen[1].location, Vec2(60, 220));
  // Delta is the current GL location minus the previous one: (60, 220) - (50, 225).
  EXPECT_EQ(seen[1].delta, Vec2(10, -5));
  EXPECT_EQ(lastTouches[0]->getStartLocation(), Vec2(50, 225));
  // The start location keeps the first point, while the location in view follows the latest one.
  EXPECT_EQ(lastTouches[0]->getLocationInView(), Vec2(60, 30));
}

TEST_F(ViewTouchTest, TouchesConvertIntoNodeSpace) {
  Node* node = Node::create();
  node->setContentSize(Size(20, 10));
  node->setAnchorPoint(Vec2(0.5f, 0.5f));
  // With anchor (0.5, 0.5), a 20 x 10 node at (40, 220) has its bottom-left corner at (30, 215).
  // So the touch at (50, 225) is (20, 10) in node space and (10, 5) from the anchor. The node
  // needs no parent for this.
  node->setPosition(40, 220);
  send(&GLView::handleTouchesBegin, 1, 100, 300);  // GL (50, 225)
  ASSERT_EQ(lastTouches.size(), 1u);
  EXPECT_EQ(node->convertTouchToNodeSpace(lastTouches[0]), Vec2(20, 10));
  EXPECT_EQ(node->convertTouchToNodeSpaceAR(lastTouches[0]), Vec2(10, 5));
}

TEST_F(ViewTouchTest, PlatformIdsGetTheLowestFreeSlotAndEndedTouchesDie) {
  send(&GLView::handleTouchesBegin, 77, 0, 250);
  // Platform ids 77 and 12 get touch ids 0 and 1, the lowest free slots.
  send(&GLView::handleTouchesBegin, 12, 0, 250);
  Touch* second = lastTouches.empty() ? nullptr : lastTouches[0];
  ASSERT_NE(second, nullptr);
  second->retain();  // kept past its end
  send(&GLView::handleTouchesEnd, 12, 0, 250);
  // The count of 1 is the test's own retain: after the end, the view holds no reference to the
  // touch.
  EXPECT_EQ(second->getReferenceCount(), 1u);
  second->release();
  send(&GLView::handleTouchesEnd, 77, 0, 250);
  // With both touches ended, platform id 5 gets slot 0 again.
  send(&GLView::handleTouchesBegin, 5, 0, 250);
  send(&GLView::handleTouchesMove, 404, 0, 250);  // unknown id: nothing
  std::vector<int> ids;
  for (const Seen& s : seen) ids.push_back(s.id);
  // The ids read began 0, began 1, ended 1, ended 0, began 0; the move for the unknown id 404 adds
  // nothing.
  EXPECT_EQ(ids, (std::vector<int>{0, 1, 1, 0, 0}));
}

TEST_F(ViewTouchTest, NoMoreThanFifteenTouchesAtOnce) {
  // Sixteen different ids begin one after another. The sixteenth is dropped, so only 15 touches
  // are recorded.
  for (std::intptr_t id = 0; id < 16; ++id) send(&GLView::handleTouchesBegin, id, 0, 250);
  EXPECT_EQ(seen.size(), 15u);
}

}  // namespace
