#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "AppDelegate.h"
#include "ShellFixture.h"
#include "base/CCDirector.h"
#include "scn/System.h"
#include "scn/TalaScene.h"
#include "snd/Manager.h"
#include "snd/SeHandle.h"
#include "support/audio/KitFixture.h"
#include "support/audio/SoundWriter.h"
#include "support/engine/HeadlessView.h"

namespace {

class AppDelegateTest : public shelltest::ShellTest {
protected:
  // Launches on a view of the frame size.
  enginesupport::HeadlessView* launch(float width, float height) {
    auto* view = enginesupport::HeadlessView::create(width, height);
    director()->setOpenGLView(view);
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    return view;
  }

  AppDelegate app;
};

TEST_F(AppDelegateTest, DesignSizeAndPolicyFollowTheFrame) {
  using cocos2d::ResolutionPolicy;
  const struct {
    float width, height;
    float designWidth, designHeight;
    ResolutionPolicy policy;
  } cases[] = {
      {720, 1280, 720, 1280, ResolutionPolicy::SHOW_ALL},       // 9:16 is not wider than 720/1280
      {768, 1024, 720, 1280, ResolutionPolicy::FIXED_HEIGHT},   // 3:4 is not wider than 0.75
      {1024, 768, 960, 1280, ResolutionPolicy::SHOW_ALL},       // wider than 3:4
      {640, 1280, 720, 1280, ResolutionPolicy::SHOW_ALL},       // narrower than 9:16
      {1125, 2436, 720, 1560, ResolutionPolicy::FIXED_HEIGHT},  // the tall screen
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    auto* view = enginesupport::HeadlessView::create(c.width, c.height);
    AppDelegate::setDesignResolution(view);
    // With FIXED_HEIGHT the engine widens the design to the frame's aspect, as it should.
    if (c.policy != ResolutionPolicy::FIXED_HEIGHT) {
      EXPECT_EQ(view->getDesignResolutionSize().width, c.designWidth);
    }
    EXPECT_EQ(view->getDesignResolutionSize().height, c.designHeight);
    EXPECT_EQ(view->getResolutionPolicy(), c.policy);
  }
}

TEST_F(AppDelegateTest, LaunchSetsTheIntervalAndRunsTheRootScene) {
  writeScenes({{.name = "Logo"}});
  launch(1125, 2436);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(director()->getAnimationInterval())), 0x3D088889u);
  EXPECT_FALSE(director()->isDisplayStats());
  ASSERT_TRUE(scn::System::hasInstance());
  EXPECT_EQ(scn::System::getInstance()->iPhoneXOffset(), 140.0f);
  EXPECT_EQ(scn::System::getInstance()->getRootNode()->getPosition().y, 140.0f);
  runFrames(4);
  EXPECT_EQ(frameOf("boot Logo"), 3);
}

// Resigning and becoming active between two frames: the next update sees the flag, the one after not.
TEST_F(AppDelegateTest, TheBackgroundFlagReachesExactlyTheNextUpdate) {
  writeScenes({{.name = "Logo"}});
  launch(720, 1280);
  runFrames(5);
  ASSERT_NE(host(), nullptr);
  app.applicationDidEnterBackground();
  EXPECT_FALSE(director()->isAnimating());
  EXPECT_TRUE(scn::System::getInstance()->isBackground());
  app.applicationWillEnterForeground();
  EXPECT_TRUE(director()->isAnimating());
  runFrames(1);
  EXPECT_EQ(host()->getSkewX(), 1.0f);
  runFrames(2);
  EXPECT_EQ(host()->getSkewX(), 1.0f);
}

// While the application is inactive the sound kit is suspended: its per-frame service mixes nothing.
// Becoming active resumes the kit, and the effect goes on where it stopped.
TEST_F(AppDelegateTest, SoundIsSuspendedWhileInactive) {
  constexpr std::int16_t kLevel = 1000;
  const audiosupport::CaptureOutput capture;
  writeFile("sound/Bank.ckb", audiosupport::writeBank({audiosupport::constantSound("Tap", kLevel, 48000)}).bytes);
  writeScenes({{.name = "Logo"}});
  launch(720, 1280);
  runFrames(4);
  snd::SeHandle se;
  se.play("Tap", true);
  runFrames(1);
  ASSERT_GT(audiosupport::capturedFrames(), 0u);
  EXPECT_NEAR(audiosupport::capturedLeft(audiosupport::capturedFrames() - 1), kLevel, 0.01f);

  app.applicationDidEnterBackground();
  const std::size_t mixed = audiosupport::capturedFrames();
  for (int i = 0; i < 3; ++i) scn::System::getInstance()->snd()->update();
  EXPECT_EQ(audiosupport::capturedFrames(), mixed);

  app.applicationWillEnterForeground();
  runFrames(1);
  EXPECT_EQ(audiosupport::capturedFrames(), mixed + audiosupport::kUpdateFrames);
  EXPECT_NEAR(audiosupport::capturedLeft(audiosupport::capturedFrames() - 1), kLevel, 0.01f);
}

}  // namespace
