// The music player through its handle: fades, the deferred start, names, the switch and speed, heard
// through the kit's capture output.
#include <gtest/gtest.h>

#include "snd/BgmHandle.h"
#include "support/audio/SoundFixture.h"

using namespace audiosupport;

namespace {

// Starts the manager for each test and owns the one music handle the tests use.
class SndMusicTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    startManager();
  }
  // Music asked for and started: one frame for the kit to have it ready.
  void startSong(bool loop = true) {
    // ASSERT_TRUE in this helper returns only from the helper. The test that calls it goes on
    // running.
    bgm.play("music/Song", loop);
    frame();
    ASSERT_TRUE(bgm.isPlaying());
  }
  snd::BgmHandle bgm;
};

}  // namespace

// Each frame lowers the volume by 1/15. After k frames it is 1 - k/15, so the 15th frame reaches
// 0. The 16th frame sets 0 again, and after that the fade is over.
TEST_F(SndMusicTest, FadeOutStepsFifteenUpdatesThenRepeatsTheTarget) {
  startSong();
  bgm.fade(true);
  for (int k = 1; k <= 15; ++k) {
    frame();
    EXPECT_FLOAT_EQ(bgm.getVolume(), 1.0f - float(k) / 15.0f) << k;
  }
  frame();
  EXPECT_EQ(bgm.getVolume(), 0.0f);
  bgm.setVolume(0.5f);  // the fade is over: nothing overwrites this any more
  frame();
  EXPECT_EQ(bgm.getVolume(), 0.5f);
  EXPECT_TRUE(bgm.isPlaying());
  EXPECT_NEAR(lastLeft(), kSongLevel * 0.5f, 1.0f);
}

// After 17 frames the faded music is still playing, but it gives no sound.
TEST_F(SndMusicTest, FadeOutLeavesTheMusicPlayingSilently) {
  startSong();
  bgm.fade(true);
  frame(17);
  EXPECT_TRUE(bgm.isPlaying());
  EXPECT_EQ(lastLeft(), 0.0f);
}

// Turning the switch off drops the volume to 0 at once, and a fade-in started afterwards never
// raises it.
TEST_F(SndMusicTest, FadeInWithTheSwitchOffStaysAtZero) {
  startSong();
  manager().setBgmEnable(false);
  EXPECT_EQ(bgm.getVolume(), 0.0f);
  bgm.fade(false);
  for (int k = 1; k <= 17; ++k) {
    frame();
    EXPECT_EQ(bgm.getVolume(), 0.0f) << k;
  }
  EXPECT_EQ(lastLeft(), 0.0f);
}

// Five fade-out steps leave 1 - 5/15 ≈ 0.667. The fade-in starts from that volume, not from 0.
// After k steps it is from + (1 - from) * k/15, so k = 3 gives 0.733 and k = 15 gives 1.
TEST_F(SndMusicTest, FadeRestartedMidwayStartsFromTheAppliedVolume) {
  startSong();
  bgm.fade(true);
  frame(5);
  const float from = bgm.getVolume();
  EXPECT_FLOAT_EQ(from, 1.0f - 5.0f / 15.0f);
  bgm.fade(false);
  for (int k = 1; k <= 15; ++k) {
    frame();
    EXPECT_FLOAT_EQ(bgm.getVolume(), from + (1.0f - from) * (2.0f * float(k) / 30.0f)) << k;
  }
}

// After three steps the fade is at 0.8. setVolume(0.5) can be read back at once, but the fourth
// step replaces it with 1 - 4/15 ≈ 0.733.
TEST_F(SndMusicTest, SetVolumeDuringAFadeAppliesUntilTheNextStep) {
  startSong();
  bgm.fade(true);
  frame(3);
  bgm.setVolume(0.5f);
  EXPECT_EQ(bgm.getVolume(), 0.5f);
  frame();
  EXPECT_FLOAT_EQ(bgm.getVolume(), 1.0f - 4.0f / 15.0f);
  // A fade-in aims at the volume set when it starts.
  bgm.fade(false);
  frame(15);
  EXPECT_FLOAT_EQ(bgm.getVolume(), 0.5f);
}

// A fade down to 0 does not change the set volume of 0.8. Turning the switch back on restores 0.8,
// not the 0 the fade ended at.
TEST_F(SndMusicTest, SwitchOnRestoresTheSetVolumeNotTheFadesLast) {
  startSong();
  bgm.setVolume(0.8f);
  bgm.fade(true);
  frame(16);
  manager().setBgmEnable(false);
  EXPECT_EQ(bgm.getVolume(), 0.0f);
  manager().setBgmEnable(true);
  EXPECT_FLOAT_EQ(bgm.getVolume(), 0.8f);
  frame();
  EXPECT_NEAR(lastLeft(), kSongLevel * 0.8f, 1.0f);
}

// The first frame captured after the start is still silent, and the song is heard from the frame
// after it.
TEST_F(SndMusicTest, StartWaitsForTheNextFrame) {
  frame();
  bgm.play("music/Song", true);  // frame N, after its update
  EXPECT_FALSE(bgm.isPlaying());
  frame();  // N + 1: the kit has it ready, the player starts it
  EXPECT_TRUE(bgm.isPlaying());
  const std::size_t heardFrom = capturedFrames();
  EXPECT_EQ(lastLeft(), 0.0f);
  frame();
  EXPECT_NEAR(left(heardFrom), kSongLevel, 1.0f);
  EXPECT_NEAR(right(heardFrom), kSongLevel, 1.0f);
}

// A name that failed to play keeps blocking that same name, even after the file has been written.
// Only stop clears the name, and after that the same play call starts the music.
TEST_F(SndMusicTest, MissingMusicNeverStartsAndItsNameBlocksUntilStop) {
  bgm.play("music/Later", true);
  frame(3);
  EXPECT_FALSE(bgm.isPlaying());
  EXPECT_EQ(bgm.getSpeed(), 0.0f);
  writeResource("music/Later.cks", writeStream(constantSound("Later", 700, 48000)).bytes);
  bgm.play("music/Later", true);
  frame(3);
  EXPECT_FALSE(bgm.isPlaying());
  bgm.stop();
  bgm.play("music/Later", true);
  frame();
  EXPECT_TRUE(bgm.isPlaying());
}

// A second play with the same name is ignored, so the jingle stays unlooped and ends within ten
// frames. After stop, the looped call plays and is still running 30 frames later.
TEST_F(SndMusicTest, SameNameTwiceKeepsTheFirstCall) {
  bgm.play("music/Jingle", false);
  frame();
  bgm.play("music/Jingle", true);
  frame(10);  // a third of a second: the unlooped jingle has ended
  EXPECT_FALSE(bgm.isPlaying());
  bgm.play("music/Jingle", true);
  frame();
  EXPECT_FALSE(bgm.isPlaying());
  bgm.stop();
  bgm.play("music/Jingle", true);
  frame();
  EXPECT_TRUE(bgm.isPlaying());
  frame(30);
  EXPECT_TRUE(bgm.isPlaying());
}

// Switching to a different name in the middle of a fade resets the volume to 1. Because the fade
// is dropped, later frames leave the volume at 1.
TEST_F(SndMusicTest, AnotherMusicReplacesTheFirstAndClearsTheFade) {
  startSong();
  bgm.fade(true);
  frame(4);
  bgm.play("music/Jingle", true);
  EXPECT_EQ(bgm.getVolume(), 1.0f);
  frame(2);
  EXPECT_EQ(bgm.getVolume(), 1.0f);
  EXPECT_NEAR(lastLeft(), kJingleLevel, 1.0f);
}

// A single resume undoes two pauses.
TEST_F(SndMusicTest, PauseIsNotCounted) {
  startSong();
  bgm.pause();
  bgm.pause();
  frame();
  EXPECT_EQ(lastLeft(), 0.0f);
  bgm.resume();
  frame();
  EXPECT_NEAR(lastLeft(), kSongLevel, 1.0f);
}

// A speed set while there is no sound is dropped. A newly started sound plays at 1, and after stop
// the speed reads back as 0.
TEST_F(SndMusicTest, SpeedOnlyWithASound) {
  EXPECT_EQ(bgm.getSpeed(), 0.0f);
  bgm.setSpeed(2.0f);
  startSong();
  EXPECT_EQ(bgm.getSpeed(), 1.0f);  // not remembered from before
  bgm.setSpeed(2.0f);
  EXPECT_EQ(bgm.getSpeed(), 2.0f);
  bgm.stop();
  EXPECT_EQ(bgm.getSpeed(), 0.0f);
  EXPECT_FALSE(bgm.isPlaying());
}

// Two steps before stop and three after it make five steps of the fade, which leaves 1 - 5/15.
TEST_F(SndMusicTest, StopLetsARunningFadeKeepStepping) {
  startSong();
  bgm.fade(true);
  frame(2);
  bgm.stop();
  frame(3);
  EXPECT_FLOAT_EQ(bgm.getVolume(), 1.0f - 5.0f / 15.0f);
}

// With no manager, every call is ignored and each getter returns 0.
TEST(SndMusicWithoutManagerTest, HandleAnswersNothing) {
  snd::BgmHandle bgm;
  bgm.play("music/Song", true);
  bgm.pause();
  bgm.resume();
  bgm.fade(true);
  bgm.setVolume(0.5f);
  bgm.setSpeed(2.0f);
  bgm.stop();
  EXPECT_FALSE(bgm.isPlaying());
  EXPECT_EQ(bgm.getVolume(), 0.0f);
  EXPECT_EQ(bgm.getSpeed(), 0.0f);
}
