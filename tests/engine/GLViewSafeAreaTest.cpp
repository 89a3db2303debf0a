/*
 * Checks GLView's safe-area rules on headless views. The tall-screen flag is recomputed from each
 * frame size; insets are scaled by the content scale and taken off the design size; the rectangle
 * stays as it is until updateSafeArea is called again. A zero rectangle means there is no safe
 * area, so isInSafeArea then answers true for any point; otherwise its edges are inclusive.
 * ScaledView supplies a content scale other than one. NoSafeAreaView shows that the containment
 * test goes by whatever getSafeAreaRect returns.
 */
#include <gtest/gtest.h>

#include "support/engine/HeadlessEngine.h"
#include "support/engine/HeadlessView.h"

using namespace cocos2d;
using enginesupport::HeadlessView;

namespace {

class GLViewSafeAreaTest : public enginesupport::HeadlessEngineTest {};

// A headless view with a platform content scale, as a retina screen has.
class ScaledView : public HeadlessView {
 public:
  // Stores the scale before setFrameSize, then autoreleases the view so the current autorelease
  // pool owns it.
  static ScaledView* create(float frameWidth, float frameHeight, float contentScale) {
    auto* view = new ScaledView();
    view->_contentScale = contentScale;
    view->setFrameSize(frameWidth, frameHeight);
    view->autorelease();
    return view;
  }
  float getContentScaleFactor() const override { return _contentScale; }

 private:
  float _contentScale = 1.0f;
};

void expectRect(const Rect& actual, const Rect& expected) {
  EXPECT_EQ(actual.origin.x, expected.origin.x);
  EXPECT_EQ(actual.origin.y, expected.origin.y);
  EXPECT_EQ(actual.size.width, expected.size.width);
  EXPECT_EQ(actual.size.height, expected.size.height);
}

TEST_F(GLViewSafeAreaTest, TallScreenFlagIsSetOnlyForTheProportionsOf1125By2436) {
  struct Case {
    float width, height;
    bool tall;
  };
  const Case cases[] =
      {
          {1125, 2436, true},  {375, 812, true},    {1242, 2688, false},
          {1170, 2532, false}, {2436, 1125, false}, {750, 1334, false},
          {1242, 2208, false}, {768, 1024, false},  {0, 0, false},  // no frame yet: 0/0 is not the aspect
      };
  // Only frames in the 1125 : 2436 proportion are flagged; 375 x 812 is a third of it. The same
  // frame turned landscape, other tall ratios and an empty frame are not.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    EXPECT_EQ(HeadlessView::create(c.width, c.height)->isIPhoneX(), c.tall);
  }
}

TEST_F(GLViewSafeAreaTest, TallScreenFlagFollowsEveryFrameSizeChange) {
  HeadlessView* view = HeadlessView::create(750, 1334);
  EXPECT_FALSE(view->isIPhoneX());
  view->setFrameSize(375, 812);
  EXPECT_TRUE(view->isIPhoneX());
  // Swapping width and height clears the flag again.
  view->setFrameSize(812, 375);  // turned on its side
  EXPECT_FALSE(view->isIPhoneX());
  view->setFrameSize(1125, 2436);
  EXPECT_TRUE(view->isIPhoneX());
}

TEST_F(GLViewSafeAreaTest, EveryPointIsInsideUntilTheFirstUpdate) {
  HeadlessView* view = HeadlessView::create(720, 1280);
  view->setSafeAreaInsets({44, 0, 34, 0});
  // Insets alone change nothing: the rectangle stays zero until updateSafeArea runs.
  expectRect(view->getSafeAreaRect(), Rect::ZERO);
  // Even points far outside any frame count as inside while the rectangle is zero.
  for (Vec2 point : {Vec2(0, 0), Vec2(-1, 0), Vec2(1e6f, -1e6f), Vec2(-5000, 90000)})
    EXPECT_TRUE(view->isInSafeArea(point)) << point.x << "," << point.y;
}

// Without insets (the desktop's default) there is no safe area: zero, with every point inside.
TEST_F(GLViewSafeAreaTest, WithoutInsetsTheSafeAreaStaysZeroAndEveryPointIsInside) {
  HeadlessView* view = HeadlessView::create(1080, 1920);
  view->setDesignResolutionSize(720, 1280, ResolutionPolicy::SHOW_ALL);
  view->updateSafeArea();
  expectRect(view->getSafeAreaRect(), Rect::ZERO);
  for (Vec2 point : {Vec2(0, 0), Vec2(720, 1280), Vec2(-1, 0), Vec2(720.01f, 5), Vec2(5, 1280.01f)})
    EXPECT_TRUE(view->isInSafeArea(point)) << point.x << "," << point.y;

  // Insets set and then taken back to zero leave no safe area either.
  view->setSafeAreaInsets({44, 0, 34, 0});
  view->updateSafeArea();
  // With insets in place, (360, 10) falls in the bottom inset band.
  EXPECT_FALSE(view->isInSafeArea(Vec2(360, 10)));
  // Empty insets are all zero and bring the rectangle back to zero.
  view->setSafeAreaInsets({});
  view->updateSafeArea();
  expectRect(view->getSafeAreaRect(), Rect::ZERO);
  EXPECT_TRUE(view->isInSafeArea(Vec2(360, 10)));
}

// With insets, edges count as inside.
TEST_F(GLViewSafeAreaTest, WithInsetsEdgesAreInside) {
  HeadlessView* view = HeadlessView::create(1080, 1920);
  view->setDesignResolutionSize(720, 1280, ResolutionPolicy::SHOW_ALL);
  view->setSafeAreaInsets({0, 0, 0, 0.5});
  view->updateSafeArea();
  // The right inset is multiplied by the content scale before it comes off the 720-point design
  // width.
  const float right = 720 - 0.5f * view->getContentScaleFactor();
  expectRect(view->getSafeAreaRect(), Rect(0, 0, right, 1280));

  struct Case {
    Vec2 point;
    bool inside;
  };
  const Case cases[] = {
      {{0, 0}, true},   {{right, 1280}, true}, {{0, 1280}, true},     {{360, 640}, true},
      {{-1, 0}, false}, {{0, -0.01f}, false},  {{right + 0.01f, 5}, false}, {{5, 1280.01f}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(view->isInSafeArea(c.point), c.inside) << c.point.x << "," << c.point.y;
}

TEST_F(GLViewSafeAreaTest, InsetsAreScaledByTheContentScaleAndTakenOffTheDesignSize) {
  // Design 720 x 1560, content scale 3, insets top 44, bottom 34: origin (0, 102), size 720 x 1326.
  ScaledView* view = ScaledView::create(1125, 2436, 3);
  view->setDesignResolutionSize(720, 1560, ResolutionPolicy::SHOW_ALL);
  view->setSafeAreaInsets({44, 0, 34, 0});
  view->updateSafeArea();
  // The rectangle spans y 102 to 1428, and both bounds count as inside.
  expectRect(view->getSafeAreaRect(), Rect(0, 102, 720, 1326));
  EXPECT_TRUE(view->isInSafeArea(Vec2(0, 102)));
  EXPECT_TRUE(view->isInSafeArea(Vec2(720, 1428)));
  EXPECT_FALSE(view->isInSafeArea(Vec2(360, 101.9f)));
  EXPECT_FALSE(view->isInSafeArea(Vec2(360, 1428.1f)));

  // Side insets move the origin by the left one and narrow the width by both.
  view->setSafeAreaInsets({0, 10, 0, 20.5});
  view->updateSafeArea();
  // The left inset, 10 * 3 = 30, moves the origin. Adding the right inset, 20.5 * 3 = 61.5, gives
  // 91.5 off the width, leaving 628.5.
  expectRect(view->getSafeAreaRect(), Rect(30, 0, 720 - 91.5f, 1560));
}

TEST_F(GLViewSafeAreaTest, TallFrameLaidOutAtTheTallDesignHeight) {
  // The tall layout: FIXED_HEIGHT widens the 720 x 1560 design to 721 points.
  ScaledView* view = ScaledView::create(1125, 2436, 3);
  ASSERT_TRUE(view->isIPhoneX());
  // The frame is 1125 / (2436 / 1560), about 720.4 points wide. FIXED_HEIGHT rounds that up to
  // 721, so the safe width is 721.
  view->setDesignResolutionSize(720, 1560, ResolutionPolicy::FIXED_HEIGHT);
  view->setSafeAreaInsets({44, 0, 34, 0});
  view->updateSafeArea();
  expectRect(view->getSafeAreaRect(), Rect(0, 102, 721, 1326));
}

TEST_F(GLViewSafeAreaTest, DesignChangesShowOnlyAtTheNextUpdate) {
  HeadlessView* view = HeadlessView::create(720, 1280);
  view->setSafeAreaInsets({10, 0, 0, 0});
  view->updateSafeArea();
  view->setDesignResolutionSize(360, 640, ResolutionPolicy::SHOW_ALL);
  // The rectangle still comes from the earlier 720 x 1280 design, which was the frame size because
  // no design had been set, less the top inset of 10.
  expectRect(view->getSafeAreaRect(), Rect(0, 0, 720, 1270));
  EXPECT_TRUE(view->isInSafeArea(Vec2(700, 1200)));
  view->updateSafeArea();
  // After the update, the same inset comes off 360 x 640.
  expectRect(view->getSafeAreaRect(), Rect(0, 0, 360, 630));
  EXPECT_FALSE(view->isInSafeArea(Vec2(700, 1200)));
}

// A platform view that keeps no safe area answers zero, so every point is inside.
class NoSafeAreaView : public HeadlessView {
 public:
  void updateSafeArea() override {}
  Rect getSafeAreaRect() const override { return Rect::ZERO; }
};

TEST_F(GLViewSafeAreaTest, AViewWithoutASafeAreaCountsEveryPointInside) {
  // autorelease hands the view to the current autorelease pool, which then owns it.
  auto* view = new NoSafeAreaView();
  view->autorelease();
  view->setFrameSize(720, 1280);
  view->setSafeAreaInsets({44, 0, 34, 0});
  view->updateSafeArea();
  // Even with insets set and updated, the overridden zero rectangle makes every point count as
  // inside.
  EXPECT_TRUE(view->isInSafeArea(Vec2(-100, -100)));
  EXPECT_TRUE(view->isInSafeArea(Vec2(360, 10)));
}

}  // namespace
