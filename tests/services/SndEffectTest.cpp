// Sound-effect handles: the switch through the list of 64, counted pauses, stored pan and volume, and
// positional handles following the listener, heard through the kit's capture output.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "snd/Se3DHandle.h"
#include "snd/Se3DListener.h"
#include "snd/SeHandle.h"
#include "support/audio/SoundFixture.h"

using namespace audiosupport;

// Handles can't be copied, so the tests that need many of them hold each one through a unique_ptr
// in a vector.
static_assert(!std::is_copy_constructible_v<snd::SeHandle> && !std::is_copy_assignable_v<snd::SeHandle>);
static_assert(!std::is_copy_constructible_v<snd::Se3DHandle> && !std::is_copy_assignable_v<snd::Se3DHandle>);

namespace {

// Each test here starts with the manager running; the tests that need no manager are plain TESTs
// at the end of the file.
class SndEffectTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    startManager();
  }
};

}  // namespace

// A volume change reaches a sound that is already playing on the next frame: 0.5 gives kTapLevel *
// 0.5 on the left, and 1.0 gives the full level. After stop, the next captured frame is silent.
TEST_F(SndEffectTest, PlaysAtItsVolumeAndPan) {
  snd::SeHandle se;
  se.setVolume(0.5f);
  se.play("Tap", false);
  frame();
  EXPECT_NEAR(lastLeft(), kTapLevel * 0.5f, 0.01f);
  se.setVolume(1.0f);
  frame();
  EXPECT_NEAR(lastLeft(), kTapLevel, 0.01f);
  EXPECT_TRUE(se.isPlaying());
  se.stop();
  frame();
  EXPECT_FALSE(se.isPlaying());
  EXPECT_EQ(lastLeft(), 0.0f);
}

// The pan is kept on the handle and given to the sound that play starts. With pan 0.5 the left
// channel carries kTapLevel * (1 - 0.5) and the right carries kTapLevel * min(1, 1 + 0.5), which
// is the full level.
TEST_F(SndEffectTest, PanSetBeforePlayAppliesToTheNewSound) {
  snd::SeHandle se;
  se.setPan(0.5f);
  se.play("Pop", false);
  frame();
  EXPECT_NEAR(lastLeft(), kPopLevel * 0.5f, 0.01f);
  EXPECT_NEAR(lastRight(), kPopLevel, 0.01f);
}

// Three frames are enough for the unlooped "Short" to end, while the looped copy is still heard at
// full level.
TEST_F(SndEffectTest, LoopFlagLoopsWithoutEnd) {
  snd::SeHandle once;
  snd::SeHandle looped;
  once.play("Short", false);
  looped.play("Short", true);
  frame(3);
  EXPECT_FALSE(once.isPlaying());
  EXPECT_TRUE(looped.isPlaying());
  EXPECT_NEAR(lastLeft(), kShortLevel, 0.01f);
}

// When the name finds no sound, the handle plays nothing, and a pause on it does not leave it
// marked as paused.
TEST_F(SndEffectTest, UnknownNameGivesNoSound) {
  snd::SeHandle se;
  se.play("Nope", true);
  se.pause();
  EXPECT_FALSE(se.isPlaying());
  EXPECT_FALSE(se.isPaused());
  frame();
  EXPECT_EQ(lastLeft(), 0.0f);
}

// Pause and resume act like a counter that can drop below zero. In "resume then pause" the count
// goes -1 and then 0, so the sound is not paused. In "resume pause pause" it goes -1, 0, 1, so it
// is paused.
TEST_F(SndEffectTest, PausesAreCounted) {
  struct Case {
    const char* what;
    std::vector<char> calls;  // 'p' pause, 'r' resume
    bool paused;
  };
  const Case cases[] = {
      {"pause", {'p'}, true},
      {"pause pause resume", {'p', 'p', 'r'}, true},
      {"pause pause resume resume", {'p', 'p', 'r', 'r'}, false},
      {"resume then pause", {'r', 'p'}, false},
      {"resume pause pause", {'r', 'p', 'p'}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    snd::SeHandle se;
    se.play("Tap", true);
    for (char call : c.calls) call == 'p' ? se.pause() : se.resume();
    EXPECT_EQ(se.isPaused(), c.paused);
    EXPECT_TRUE(se.isPlaying());
    frame();
    EXPECT_NEAR(lastLeft(), c.paused ? 0.0f : kTapLevel, 0.01f);
  }
}

// All 65 play together: Pop plus 64 taps at 0.01 gives kPopLevel + 0.64 * kTapLevel. Turning the
// switch off silences only the 64 listed handles, so Pop is still heard.
TEST_F(SndEffectTest, SwitchReachesTheSixtyFourListedHandlesOnly) {
  std::vector<std::unique_ptr<snd::SeHandle>> listed;
  for (int i = 0; i < 64; ++i) {
    listed.push_back(std::make_unique<snd::SeHandle>());
    listed.back()->setVolume(0.01f);
    listed.back()->play("Tap", true);
  }
  snd::SeHandle extra;
  extra.play("Pop", true);
  frame();
  EXPECT_NEAR(lastLeft(), kPopLevel + 64 * kTapLevel * 0.01f, 0.1f);
  manager().setSeEnable(false);
  frame();
  EXPECT_NEAR(lastLeft(), kPopLevel, 0.01f);
  // A place freed in the list is not taken by the handle left out.
  listed.pop_back();
  // Turning the switch off a second time, after a place has been freed, still leaves the extra
  // handle alone.
  manager().setSeEnable(false);
  frame();
  EXPECT_NEAR(lastLeft(), kPopLevel, 0.01f);
  // Turning the switch back on restores the 63 listed handles that remain, at their set volume of
  // 0.01.
  manager().setSeEnable(true);
  frame();
  EXPECT_NEAR(lastLeft(), kPopLevel + 63 * kTapLevel * 0.01f, 0.1f);
}

// A handle made while the switch is off plays silently. Turning the switch on brings it to its own
// set volume, here 0.5.
TEST_F(SndEffectTest, HandleMadeWhileTheSwitchIsOffStartsSilent) {
  manager().setSeEnable(false);
  snd::SeHandle se;
  se.setVolume(0.5f);
  se.play("Tap", true);
  frame();
  EXPECT_EQ(lastLeft(), 0.0f);
  manager().setSeEnable(true);
  frame();
  EXPECT_NEAR(lastLeft(), kTapLevel * 0.5f, 0.01f);
}

// The list is already full, so the extra handle is silenced by the switch but never listed.
// Turning the switch back on does not restore it, and it stays silent.
TEST_F(SndEffectTest, HandleMadeWhileTheListIsFullTakesTheSwitch) {
  std::vector<std::unique_ptr<snd::SeHandle>> listed;
  for (int i = 0; i < 64; ++i) listed.push_back(std::make_unique<snd::SeHandle>());
  manager().setSeEnable(false);
  snd::SeHandle extra;
  extra.play("Pop", true);
  manager().setSeEnable(true);
  frame();
  EXPECT_EQ(lastLeft(), 0.0f);
}

namespace {

// The expected volume and pan for a handle at (x, y).
struct Position {
  const char* what;
  float x, y;
  float volume, pan;
};

// Listener at (0, 0).
const Position kPositions[] = {
    {"near right", 150, 0, 0.921875f, 0.3125f},
    {"far left", -600, 0, 0.234375f, -1.0f},
    {"at the near range", 300, 0, 0.75f, 1.0f},
    {"at the end of the fade", 900, 0, 0.0f, 1.0f},
    {"beyond it", -2000, 0, 0.0f, -1.0f},
    {"above the listener", 0, 500, 1.0f, 0.0f},
};

}  // namespace

// The channel levels are level * volume * min(1, 1 -/+ pan). For "near right" that gives kTapLevel
// * 0.921875 * 0.6875 on the left and kTapLevel * 0.921875 on the right. "above the listener"
// stays at full volume and centred even 500 away.
TEST_F(SndEffectTest, PositionalVolumeAndPanFollowTheListener) {
  snd::Se3DListener listener;
  listener.setPosition(cocos2d::Vec2(0, 0));
  for (const Position& p : kPositions) {
    SCOPED_TRACE(p.what);
    snd::Se3DHandle handle;
    handle.setPosition(cocos2d::Vec2(p.x, p.y));
    EXPECT_EQ(handle.position(), cocos2d::Vec2(p.x, p.y));
    handle.play("Tap", true);
    frame(2);
    EXPECT_NEAR(lastLeft(), kTapLevel * p.volume * std::fmin(1.0f, 1.0f - p.pan), 0.01f);
    EXPECT_NEAR(lastRight(), kTapLevel * p.volume * std::fmin(1.0f, 1.0f + p.pan), 0.01f);
  }
}

// 64 positional handles far from the listener are silenced; the 65th is not controlled and plays at
// its own volume and pan, also once it has gone and come back.
TEST_F(SndEffectTest, The65thPositionalHandleIsNotControlled) {
  // Each of the 64 handles sits at 900, the end of the fade, so it is silenced.
  snd::Se3DListener listener;
  listener.setPosition(cocos2d::Vec2(0, 0));
  std::vector<std::unique_ptr<snd::Se3DHandle>> controlled;
  for (int i = 0; i < 64; ++i) {
    controlled.push_back(std::make_unique<snd::Se3DHandle>());
    controlled.back()->setPosition(cocos2d::Vec2(900, 0));
    controlled.back()->play("Tap", true);
  }
  // The extra handle also sits at 900. Since it is not controlled, both channels carry Pop at full
  // level, with volume 1 and pan 0.
  auto extra = std::make_unique<snd::Se3DHandle>();
  extra->setPosition(cocos2d::Vec2(900, 0));
  extra->play("Pop", true);
  frame(2);
  EXPECT_NEAR(lastLeft(), kPopLevel, 0.01f);
  EXPECT_NEAR(lastRight(), kPopLevel, 0.01f);
  // Its removal finds nothing: the 64 stay controlled.
  extra.reset();
  frame(2);
  EXPECT_EQ(lastLeft(), 0.0f);
  EXPECT_EQ(lastRight(), 0.0f);
}

// With no listener, the position at -600 changes nothing, and both channels carry the full level.
TEST_F(SndEffectTest, PositionalHandleWithoutListenerPlaysAtItsOwnVolume) {
  snd::Se3DHandle handle;
  handle.setPosition(cocos2d::Vec2(-600, 0));
  handle.play("Tap", true);
  frame(2);
  EXPECT_NEAR(lastLeft(), kTapLevel, 0.01f);
  EXPECT_NEAR(lastRight(), kTapLevel, 0.01f);
}

// The handle keeps the values from its last update at 150, which are volume 0.921875 and pan
// 0.3125. It keeps them after moving to -600, so left = kTapLevel * 0.921875 * 0.6875.
TEST_F(SndEffectTest, DeletedListenerLeavesTheLastValues) {
  snd::Se3DHandle handle;
  handle.setPosition(cocos2d::Vec2(150, 0));
  {
    auto listener = std::make_unique<snd::Se3DListener>();
    listener->setPosition(cocos2d::Vec2(0, 0));
    frame();
    snd::Se3DListener other;  // any listener's deletion switches the updates off
  }
  handle.setPosition(cocos2d::Vec2(-600, 0));
  handle.play("Tap", true);
  frame(2);
  EXPECT_NEAR(lastLeft(), kTapLevel * 0.921875f * (1.0f - 0.3125f), 0.01f);
  EXPECT_NEAR(lastRight(), kTapLevel * 0.921875f, 0.01f);
}

// Under the NaN position the handle keeps its values from -600, which are volume 0.234375 and pan
// -1. That gives left = kTapLevel * 0.234375 * min(1, 2), and right = kTapLevel * 0.234375 * 0,
// which is 0.
TEST_F(SndEffectTest, PositionThatIsNotFiniteKeepsTheLastValues) {
  snd::Se3DListener listener;
  listener.setPosition(cocos2d::Vec2(0, 0));
  snd::Se3DHandle handle;
  handle.setPosition(cocos2d::Vec2(-600, 0));
  handle.play("Tap", true);
  frame(2);
  handle.setPosition(cocos2d::Vec2(std::numeric_limits<float>::quiet_NaN(), 0));
  frame(2);
  EXPECT_NEAR(lastLeft(), kTapLevel * 0.234375f, 0.01f);
  EXPECT_NEAR(lastRight(), 0.0f, 0.01f);
}

// The switch silences a positional handle even when it is close enough to be heard at 0.921875.
TEST_F(SndEffectTest, SwitchSilencesPositionalHandles) {
  snd::Se3DListener listener;
  listener.setPosition(cocos2d::Vec2(0, 0));
  snd::Se3DHandle handle;
  handle.setPosition(cocos2d::Vec2(150, 0));
  handle.play("Tap", true);
  manager().setSeEnable(false);
  frame(2);
  EXPECT_EQ(lastLeft(), 0.0f);
  EXPECT_EQ(lastRight(), 0.0f);
}

// The listener and the handles are destroyed while the manager still runs. The next frame is
// silent, and stopManager then runs with no handle left.
TEST_F(SndEffectTest, HandlesGoneBeforeTheManagerLeaveNothingBehind) {
  auto se = std::make_unique<snd::SeHandle>();
  auto positional = std::make_unique<snd::Se3DHandle>();
  auto listener = std::make_unique<snd::Se3DListener>();
  se->play("Tap", true);
  positional->play("Pop", true);
  listener->setPosition(cocos2d::Vec2(10, 0));
  frame();
  listener.reset();
  positional.reset();
  se.reset();
  frame();
  EXPECT_EQ(lastLeft(), 0.0f);
  stopManager();
}

// With no manager, every call is accepted and makes no sound, but the handle still keeps the
// position that was set.
TEST(SndEffectWithoutManagerTest, HandlesWorkWithoutSound) {
  snd::SeHandle se;
  se.play("Tap", true);
  se.setVolume(0.5f);
  se.pause();
  EXPECT_FALSE(se.isPlaying());
  snd::Se3DHandle positional;
  positional.setPosition(cocos2d::Vec2(3, 4));
  EXPECT_EQ(positional.position(), cocos2d::Vec2(3, 4));
  snd::Se3DListener listener;
  listener.setPosition(cocos2d::Vec2(1, 1));
}
