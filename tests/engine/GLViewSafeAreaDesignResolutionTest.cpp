/*
 * Works out the game's start-up design size and policy from a headless view's frame and applies
 * it. It then checks the scale, the viewport, the Director's visible and window sizes, and, on a
 * tall frame, the safe area. gameDesignFor is the rule under test. Each case sets a fresh
 * HeadlessView on the Director before applying the design, so the Director's sizes follow that
 * view.
 */
#include <gtest/gtest.h>

#include "base/CCDirector.h"
#include "support/engine/HeadlessEngine.h"
#include "support/engine/HeadlessView.h"

using namespace cocos2d;
using enginesupport::HeadlessView;

namespace {

// Tolerance for scales and viewport edges that are not exact in binary floating point, such as 750
// / 720.
constexpr float kTolerance = 1e-3f;

class GLViewDesignResolutionTest : public enginesupport::HeadlessEngineTest {};

void expectSize(const Size& actual, const Size& expected) {
  EXPECT_EQ(actual.width, expected.width);
  EXPECT_EQ(actual.height, expected.height);
}

void expectRect(const Rect& actual, const Rect& expected) {
  EXPECT_EQ(actual.origin, expected.origin);
  expectSize(actual.size, expected.size);
}

struct Design {
  Size size;
  ResolutionPolicy policy;
};

// The game's start-up rule: 720 points wide on a design height of 1280, or 1560 on the tall screen; frames
// wider than 3:4 show a wider design whole, frames between 9:16 and 3:4 keep the height and widen, narrower
// frames show the design whole.
Design gameDesignFor(const GLView& view) {
  const float height = view.isIPhoneX() ? 1560.0f : 1280.0f;
  const float ratio = 720.0f / height;
  // ratio is the design width over its height: 0.5625 for 1280 and about 0.4615 for 1560.
  // wideWidth truncates 720 * 0.75 / ratio, which gives 960 and 1170.
  const float wideWidth = static_cast<float>(static_cast<int>(720.0f * (0.75f / ratio)));
  const Size frame = view.getFrameSize();
  const float aspect = frame.width / frame.height;
  // 1024 x 768 has aspect 1.33, above both limits, so it gets 960 x 1280 SHOW_ALL. 768 x 1024 has
  // exactly 0.75, which is not above it, so it falls to FIXED_HEIGHT.
  if (aspect > ratio && aspect > 0.75f) return {Size(wideWidth, height), ResolutionPolicy::SHOW_ALL};
  if (aspect > ratio) return {Size(720, height), ResolutionPolicy::FIXED_HEIGHT};
  // At or below ratio the design is shown whole; this includes exactly 9:16, where 1242 x 2208
  // gives 0.5625.
  return {Size(720, height), ResolutionPolicy::SHOW_ALL};
}

TEST_F(GLViewDesignResolutionTest, WideWidthIs960Or1170) {
  expectSize(gameDesignFor(*HeadlessView::create(1024, 768)).size, Size(960, 1280));
  // No tall frame is wider than 3:4, so the tall wide width only shows through the rule itself.
  const float tallRatio = 720.0f / 1560.0f;
  // 720 * 0.75 / (720 / 1560) is 1170 before the cast.
  EXPECT_EQ(static_cast<int>(720.0f * (0.75f / tallRatio)), 1170);
}

TEST_F(GLViewDesignResolutionTest, EachFrameAspectGetsItsDesignScaleAndViewport) {
  struct Case {
    const char* what;
    Size frame;
    // Expected, worked out by hand.
    Size design;
    ResolutionPolicy policy;
    float scale;
    Size visibleSize;  // the design size after the fit
    Rect viewPort;
  };
  // Take 640 x 960: the scale is 960 / 1280 = 0.75, and the width 640 / 0.75 = 853.3 rounds up to
  // 854. The viewport is then 854 * 0.75 = 640.5 wide and starts at -0.25. For 1024 x 768, the 960
  // x 1280 design scales by min(1.067, 0.6) = 0.6 to 576 x 768, centred at x 224.
  const Case cases[] = {
      {"3:4 tablet is wider than 9:16 but not than 3:4: the height fits and the width follows",
       {768, 1024},
       {720, 1280},
       ResolutionPolicy::FIXED_HEIGHT,
       0.8f,
       {960, 1280},
       {0, 0, 768, 1024}},
      {"2:3 phone: the height fits, the width rounds up to whole points",
       {640, 960},
       {720, 1280},
       ResolutionPolicy::FIXED_HEIGHT,
       0.75f,
       {854, 1280},
       {-0.25f, 0, 640.5f, 960}},
      {"just under 9:16 shows all with a thin band above and below",
       {750, 1334},
       {720, 1280},
       ResolutionPolicy::SHOW_ALL,
       750.0f / 720,
       {720, 1280},
       {0, (1334 - 1280 * (750.0f / 720)) / 2, 750, 1280 * (750.0f / 720)}},
      {"exactly 9:16 is not wider than the design: shows all without bands",
       {1242, 2208},
       {720, 1280},
       ResolutionPolicy::SHOW_ALL,
       1.725f,
       {720, 1280},
       {0, 0, 1242, 2208}},
      {"tall screen lays out on 1560 and widens to 721",
       {1125, 2436},
       {720, 1560},
       ResolutionPolicy::FIXED_HEIGHT,
       2436.0f / 1560,
       {721, 1560},
       {(1125 - 721 * (2436.0f / 1560)) / 2, 0, 721 * (2436.0f / 1560), 2436}},
      {"wider than 3:4 shows the wide design whole, pillarboxed",
       {1024, 768},
       {960, 1280},
       ResolutionPolicy::SHOW_ALL,
       0.6f,
       {960, 1280},
       {224, 0, 576, 768}},
      {"narrower than 9:16 without the tall flag shows all, letterboxed",
       {640, 1280},
       {720, 1280},
       ResolutionPolicy::SHOW_ALL,
       640.0f / 720,
       {720, 1280},
       {0, (1280 - 1280 * (640.0f / 720)) / 2, 640, 1280 * (640.0f / 720)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessView* view = HeadlessView::create(c.frame.width, c.frame.height);
    director()->setOpenGLView(view);
    const Design design = gameDesignFor(*view);
    expectSize(design.size, c.design);
    EXPECT_EQ(design.policy, c.policy);
    view->setDesignResolutionSize(design.size.width, design.size.height, design.policy);

    EXPECT_NEAR(view->getScaleX(), c.scale, kTolerance);
    // Every policy this rule picks keeps one uniform scale.
    EXPECT_EQ(view->getScaleX(), view->getScaleY());
    const Rect& vp = view->getViewPortRect();
    EXPECT_NEAR(vp.origin.x, c.viewPort.origin.x, kTolerance);
    EXPECT_NEAR(vp.origin.y, c.viewPort.origin.y, kTolerance);
    EXPECT_NEAR(vp.size.width, c.viewPort.size.width, kTolerance);
    EXPECT_NEAR(vp.size.height, c.viewPort.size.height, kTolerance);
    expectSize(director()->getVisibleSize(), c.visibleSize);
    // No case here crops, so the visible origin stays zero and the window size equals the visible
    // size.
    EXPECT_EQ(director()->getVisibleOrigin(), Vec2::ZERO);
    expectSize(director()->getWinSize(), c.visibleSize);
  }
}

TEST_F(GLViewDesignResolutionTest, TallFrameGetsTheFlagAndItsSafeArea) {
  HeadlessView* view = HeadlessView::create(1125, 2436);
  director()->setOpenGLView(view);
  // 1125 x 2436 is below 9:16 but above 720 / 1560. So it is laid out with FIXED_HEIGHT on a
  // height of 1560, widened to 721.
  ASSERT_TRUE(view->isIPhoneX());
  const Design design = gameDesignFor(*view);
  view->setDesignResolutionSize(design.size.width, design.size.height, design.policy);
  // The desktop view has no insets unless given some: no safe area, every point counts as inside.
  view->updateSafeArea();
  expectRect(view->getSafeAreaRect(), Rect::ZERO);
  EXPECT_TRUE(view->isInSafeArea(Vec2(360, 50)));
  // With the notch and home-indicator insets (content scale 1 here) the bands come off top and bottom.
  view->setSafeAreaInsets({132, 0, 102, 0});
  view->updateSafeArea();
  expectRect(view->getSafeAreaRect(), Rect(0, 102, 721, 1326));
  // y 50 lies in the bottom band, below 102.
  EXPECT_FALSE(view->isInSafeArea(Vec2(360, 50)));
  EXPECT_TRUE(view->isInSafeArea(Vec2(360, 780)));
}

}  // namespace
