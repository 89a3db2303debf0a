// The wipes' sounds and the ripple manager's place in the sound manager's list, heard through the audio kit's capture output: a bank whose wipe sounds are
// constant levels per name, each shorter than one update, so each update's loudest sample tells which
// sound the calls before it started.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "2d/CCActionManager.h"
#include "2d/CCNode.h"
#include "2d/CCScene.h"
#include "base/CCDirector.h"
#include "editor-support/cocostudio/CocoStudio.h"
#include "services/LayoutFixture.h"
#include "snd/Manager.h"
#include "snd/SeHandle.h"
#include "support/audio/SoundFixture.h"
#include "toucheffect/Manager.h"
#include "wipe/Manager.h"

namespace {

using audiosupport::kUpdateFrames;

constexpr float kMoveWipe = 1000, kMoveWipe2 = 2000, kCurtain = 3000, kSilence = 0;

class OverlaySoundTest : public audiosupport::KitTest {
protected:
  void SetUp() override {
    KitTest::SetUp();
    writeResource("sound/Bank.ckb", audiosupport::constantBank({{"MoveWipe", std::int16_t(kMoveWipe)},
                                                                {"MoveWipe2", std::int16_t(kMoveWipe2)},
                                                                {"Curtain", std::int16_t(kCurtain)}},
                                                               kUpdateFrames / 2)
                                        .bytes);
    for (const char* file : {"MoveWipe.csb", "CurtainWipe.csb", "BlackFadeWipe.csb"}) {
      writeResource(std::string("CS/UI/ScreenWipe/") + file,
                    csbsupport::writeLayout(
                        servicetest::animatedLayout({{"Wait", 0, 1}, {"WipeIn", 10, 20}, {"WipeOut", 30, 40}}, 40)));
    }
    director()->setFixedDeltaTime(1.0f / 30);
    scene = cocos2d::Scene::create();
    director()->runWithScene(scene);
    director()->mainLoop();
    sound = std::make_unique<snd::Manager>();
    wipes = std::make_unique<wipe::Manager>();
    wipes->attach(scene);
  }
  void TearDown() override {
    wipes.reset();
    sound.reset();
    director()->getActionManager()->removeAllActions();
    director()->end();
    director()->mainLoop();
    director()->setFixedDeltaTime(0);
    cocostudio::destroyCocosStudio();
    KitTest::TearDown();
  }

  static cocos2d::Director* director() { return cocos2d::Director::getInstance(); }
  // One frame of the system: the engine's frame and the sound manager's update; the loudest left sample
  // the update mixed.
  float frame() {
    director()->mainLoop();
    sound->update();
    float loudest = 0;
    const std::size_t end = audiosupport::capturedFrames();
    for (std::size_t f = end >= std::size_t(kUpdateFrames) ? end - kUpdateFrames : 0; f < end; ++f) {
      loudest = std::max(loudest, std::fabs(left(f)));
    }
    return loudest;
  }

  std::unique_ptr<snd::Manager> sound;
  std::unique_ptr<wipe::Manager> wipes;
  cocos2d::Scene* scene = nullptr;
};

TEST_F(OverlaySoundTest, EachCallPlaysTheSoundOfItsKind) {
  struct Step {
    const char* call;  // "in0".."in2", "out", "" (a frame only)
    float heard;
    bool isWipeIn, isWipeInEnd, isWipeOutEnd;
  };
  const Step steps[] = {
      {"out", kSilence, false, false, true},  // no wipe yet: nothing plays
      {"in0", kMoveWipe, true, false, false},
      {"", kSilence, true, false, false},
      {"out", kMoveWipe2, false, false, false},
      {"in1", kCurtain, true, false, false},
      {"out", kCurtain, false, false, false},
      {"in2", kSilence, true, false, false},
      {"out", kSilence, false, false, false},
      {"in9", kSilence, false, false, false},  // a bad kind: ignored
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.call);
    const std::string call = s.call;
    if (call == "out") {
      wipes->wipeOut();
    } else if (call.rfind("in", 0) == 0) {
      wipes->wipeIn(call[2] - '0');
    }
    EXPECT_NEAR(frame(), s.heard, 1.0f);
    EXPECT_EQ(wipes->isWipeIn(), s.isWipeIn);
    EXPECT_EQ(wipes->isWipeInEnd(), s.isWipeInEnd);
    EXPECT_EQ(wipes->isWipeOutEnd(), s.isWipeOutEnd);
  }
  // Across the frames the last wipe-out ends, silently.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(frame(), kSilence);
  EXPECT_TRUE(wipes->isWipeOutEnd());
}

TEST_F(OverlaySoundTest, WithTheEffectSwitchOffTheWipesRunSilently) {
  sound->setSeEnable(false);
  wipes->wipeIn(1);
  EXPECT_EQ(frame(), kSilence);
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_TRUE(wipes->isWipeInEnd()) << "the animation runs all the same";
  wipes->wipeOut();
  EXPECT_EQ(frame(), kSilence);
  sound->setSeEnable(true);
  wipes->wipeIn(0);
  EXPECT_NEAR(frame(), kMoveWipe, 1.0f);
}

// The ripple manager never plays its handle, but the handle takes one of the 64 places: with the wipes
// and the ripples listed, 62 more handles fill the list and the next one is left out of the switch.
TEST_F(OverlaySoundTest, TheRippleHandleHoldsAPlaceInTheList) {
  for (bool ripples : {true, false}) {
    SCOPED_TRACE(ripples ? "with the ripple manager" : "without");
    std::unique_ptr<toucheffect::Manager> manager;
    if (ripples) manager = std::make_unique<toucheffect::Manager>();
    std::vector<std::unique_ptr<snd::SeHandle>> handles;
    for (int i = 0; i < 62; ++i) handles.push_back(std::make_unique<snd::SeHandle>());
    snd::SeHandle next;
    sound->setSeEnable(false);
    next.play("Curtain", false);
    EXPECT_NEAR(frame(), ripples ? kCurtain : kSilence, 1.0f);
    sound->setSeEnable(true);
    frame();
  }
}

}  // namespace
