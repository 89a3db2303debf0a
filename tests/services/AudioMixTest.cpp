// The kit's mix as the capture output hears it: volume, pan, speed, loops, pause, the defaults of a
// sound's description, streams, and values outside their ranges.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/audio/KitFixture.h"
#include "audiokit/Capture.h"
#include "audiokit/Ck.h"
#include "audiokit/CkBank.h"
#include "audiokit/CkSound.h"

using namespace audiosupport;

namespace {

// Each test builds its sounds in memory, writes them as a bank resource and reads the mix back
// through the capture output's left and right samples; sounds and banks made through the helpers
// are recorded so TearDown frees them.
class AudioMixTest : public KitTest {
 protected:
  // Starts the kit and loads a bank of the sounds as "Bank.ckb".
  CkBank* loadBank(const std::vector<Sound>& sounds) {
    // The resource is written before the kit starts and the bank is created only after startKit,
    // so the bank is read from the file just written.
    writeResource("Bank.ckb", writeBank(sounds).bytes);
    startKit();
    CkBank* bank = CkBank::newBank("Bank.ckb", kCkPathType_Resource, 0, 0);
    EXPECT_TRUE(bank);
    banks_.push_back(bank);
    return bank;
  }
  // Sounds are destroyed before the banks they came from, then the base fixture runs; a test that
  // destroys a bank itself must clear banks_ so it is not destroyed twice.
  void TearDown() override {
    for (CkSound* s : sounds_) s->destroy();
    for (CkBank* b : banks_) b->destroy();
    KitTest::TearDown();
  }
  CkSound* sound(CkBank* bank, const char* name) {
    CkSound* s = CkSound::newBankSound(bank, name);
    EXPECT_TRUE(s) << name;
    // Only sounds that were created are recorded, so TearDown never calls destroy on null.
    if (s) sounds_.push_back(s);
    return s;
  }
  static void updates(int n) {
    for (int i = 0; i < n; ++i) CkUpdate();
  }
  // Captured frames from `from` on whose left side is near `level`.
  static int framesAt(float level, std::size_t from = 0) {
    int n = 0;
    // A frame counts when its left sample lies within 0.5 of level, so silent frames and frames at
    // another sound's level are left out.
    for (std::size_t f = from; f < capturedFrames(); ++f) n += std::abs(left(f) - level) < 0.5f;
    return n;
  }

  std::vector<CkSound*> sounds_;
  std::vector<CkBank*> banks_;
};

}  // namespace

// Pan acts as a balance: it scales only the side it moves away from by 1 - |pan| and leaves the
// other side at the volume's level, e.g. pan -0.5 keeps left at 8000 and gives right 8000 * 0.5 =
// 4000, and pan 0.25 gives left 8000 * 0.75 = 6000.
TEST_F(AudioMixTest, VolumeAndPanAsBalance) {
  CkBank* bank = loadBank({constantSound("Mono", 8000, 48000), constantSound("Stereo", 0, 48000, 2)});
  struct Case {
    float volume, pan;
    float left, right;
  };
  const Case cases[] = {{1, 0, 8000, 8000}, {0.5f, 0, 4000, 4000}, {1, -0.5f, 8000, 4000}, {1, 0.25f, 6000, 8000},
                        {0.5f, 1, 0, 4000},  {1, -1, 8000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.volume << " " << c.pan);
    // Each case starts from an empty capture, so frame 10 lies in the first update of this case's
    // sound.
    audiokit::clearCapture();
    CkSound* s = sound(bank, "Mono");
    s->setVolume(c.volume);
    s->setPan(c.pan);
    s->play();
    updates(1);
    EXPECT_NEAR(left(10), c.left, 0.01f);
    EXPECT_NEAR(right(10), c.right, 0.01f);
    // The sound is destroyed only in TearDown; pausing it keeps it out of the next case's mix.
    s->setPaused(true);
  }
}

TEST_F(AudioMixTest, StereoSoundKeepsItsSidesAndMonoFeedsBoth) {
  Sound stereo = constantSound("Stereo", 0, 4000, 2);
  for (std::size_t i = 0; i < stereo.samples.size(); i += 2) {
    stereo.samples[i] = 1000;
    stereo.samples[i + 1] = -3000;
  }
  CkBank* bank = loadBank({stereo, constantSound("Mono", 500, 4000)});
  CkSound* s = sound(bank, "Stereo");
  // For a stereo sound pan 0.5 scales the left channel by 0.5 and leaves right at -3000; the mono
  // sound adds its 500 to both sides.
  s->setPan(0.5f);
  s->play();
  sound(bank, "Mono")->play();
  updates(1);
  EXPECT_NEAR(left(0), 1000 * 0.5f + 500, 0.01f);
  EXPECT_NEAR(right(0), -3000 + 500, 0.01f);
}

TEST_F(AudioMixTest, DescriptionDefaultsHoldUntilSet) {
  Sound quiet = constantSound("Quiet", 8000, 48000);
  // The description stores volume on a scale of 65535 and pan on a scale of 32767, so 16384 gives
  // about a quarter of full volume and a pan of about -0.5, as the expected values below compute.
  quiet.volume = 16384;
  quiet.pan = -16384;
  CkBank* bank = loadBank({quiet});
  CkSound* s = sound(bank, "Quiet");
  s->play();
  updates(1);
  const float v = 8000.0f * 16384.0f / 65535.0f;
  EXPECT_NEAR(left(0), v, 0.05f);
  EXPECT_NEAR(right(0), v * (1.0f - 16384.0f / 32767.0f), 0.05f);
  // The new values show from the second update, whose first frame is at kUpdateFrames.
  s->setVolume(1.0f);
  s->setPan(0.0f);
  updates(1);
  EXPECT_NEAR(left(kUpdateFrames), 8000, 0.01f);
  EXPECT_NEAR(right(kUpdateFrames), 8000, 0.01f);
}

TEST_F(AudioMixTest, SpeedAndRateSetTheLength) {
  Sound slow = constantSound("Half", 2000, 1000);
  // At half the rate each stored frame covers two output frames, so "Half" plays 2000 frames at
  // speed 1 and 1000 at speed 2.
  slow.rate = 24000;
  CkBank* bank = loadBank({constantSound("Tap", 1000, 1000), slow});
  struct Case {
    const char* name;
    float speed;
    int frames;
  };
  const Case cases[] = {{"Tap", 1, 1000}, {"Tap", 2, 500}, {"Tap", 0.5f, 2000}, {"Half", 1, 2000}, {"Half", 2, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " " << c.speed);
    audiokit::clearCapture();
    CkSound* s = sound(bank, c.name);
    s->setSpeed(c.speed);
    EXPECT_EQ(s->getSpeed(), c.speed);
    s->play();
    updates(2);
    EXPECT_FALSE(s->isPlaying());
    const float level = std::string(c.name) == "Tap" ? 1000.0f : 2000.0f;
    // Counting frames at the sound's level measures its played length, e.g. Tap at speed 0.5
    // covers 1000 / 0.5 = 2000 frames.
    EXPECT_NEAR(framesAt(level), c.frames, 1);
  }
}

TEST_F(AudioMixTest, InterpolatesBetweenFrames) {
  Sound ramp = constantSound("Ramp", 0, 5);
  for (int i = 0; i < 5; ++i) ramp.samples[std::size_t(i)] = std::int16_t(i * 1000);
  CkBank* bank = loadBank({ramp});
  CkSound* s = sound(bank, "Ramp");
  s->setSpeed(0.5f);
  s->play();
  updates(1);
  // At speed 0.5 output frame f reads source position f / 2, so odd frames fall halfway between
  // samples: frame 3 lies between 1000 and 2000 and must read 1500, which only interpolation
  // gives.
  for (int f = 0; f < 8; ++f) EXPECT_NEAR(left(std::size_t(f)), f * 500.0f, 0.01f) << f;
}

TEST_F(AudioMixTest, LoopRegionCounts) {
  Sound whole = constantSound("Whole", 1000, 100);
  Sound region = constantSound("Region", 3000, 100);
  region.loopStart = 40;
  region.loopEnd = 70;
  Sound stored = constantSound("Stored", 5000, 100);
  stored.loopCount = 1;
  CkBank* bank = loadBank({whole, region, stored});
  struct Case {
    const char* name;
    float level;
    int loopCount;  // -2: as stored
    int frames;     // -1: still playing
  };
  // A loop count of n repeats the region n more times after the first pass: "Whole" with 2 plays
  // 100 + 2 * 100 = 300 frames, "Region" (40 to 70) plays 100 + 2 * 30 = 160, and "Stored" keeps
  // its description's count of 1 and plays 200.
  const Case cases[] = {{"Whole", 1000, 0, 100},  {"Whole", 1000, 2, 300},   {"Whole", 1000, -1, -1},
                        {"Region", 3000, 0, 100}, {"Region", 3000, 2, 160},  {"Region", 3000, -1, -1},
                        {"Stored", 5000, -2, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " " << c.loopCount);
    audiokit::clearCapture();
    CkSound* s = sound(bank, c.name);
    s->play();
    // The count is set after play(), so these cases also check that a count given to a playing
    // sound still applies.
    if (c.loopCount != -2) s->setLoopCount(c.loopCount);
    updates(3);
    if (c.frames < 0) {
      EXPECT_TRUE(s->isPlaying());
      EXPECT_EQ(framesAt(c.level), 3 * kUpdateFrames);
      s->setPaused(true);
    } else {
      EXPECT_FALSE(s->isPlaying());
      EXPECT_EQ(framesAt(c.level), c.frames);
    }
  }
}

// A region whose start equals its end, or whose end lies past the last of the 100 frames, is not
// looped even with an endless count: the sound plays its 100 frames once and stops.
TEST_F(AudioMixTest, BrokenLoopRegionsPlayWithoutLooping) {
  Sound reversed = constantSound("Reversed", 1000, 100);
  reversed.loopStart = 60;
  reversed.loopEnd = 60;
  Sound past = constantSound("Past", 2000, 100);
  past.loopStart = 10;
  past.loopEnd = 101;
  CkBank* bank = loadBank({reversed, past});
  for (const char* name : {"Reversed", "Past"}) {
    audiokit::clearCapture();
    CkSound* s = sound(bank, name);
    s->play();
    s->setLoopCount(-1);
    updates(1);
    EXPECT_FALSE(s->isPlaying()) << name;
    EXPECT_EQ(framesAt(std::string(name) == "Past" ? 2000.0f : 1000.0f), 100) << name;
  }
}

TEST_F(AudioMixTest, PauseHoldsThePosition) {
  CkBank* bank = loadBank({constantSound("Tap", 1000, 4000)});
  CkSound* s = sound(bank, "Tap");
  EXPECT_FALSE(s->isPlaying());
  s->play();
  updates(1);
  s->setPaused(true);
  updates(2);
  // While paused the sound still counts as playing, and the frames mixed in the two paused
  // updates, from kUpdateFrames on, are silent.
  EXPECT_TRUE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  EXPECT_EQ(framesAt(1000, kUpdateFrames), 0);
  s->setPaused(false);
  updates(2);
  EXPECT_FALSE(s->isPlaying());
  // All 4000 frames play exactly once across the pause: the first update's frames before it and
  // the remaining 2400 after the two paused updates.
  EXPECT_EQ(framesAt(1000), 4000);
  EXPECT_EQ(framesAt(1000, 3 * kUpdateFrames), 2400);
}

TEST_F(AudioMixTest, SuspendStopsOutputAndTime) {
  CkBank* bank = loadBank({constantSound("Tap", 1000, 2000)});
  CkSound* s = sound(bank, "Tap");
  s->play();
  updates(1);
  CkSuspend();
  updates(3);
  // While suspended, updates add no frames to the capture, so it still holds only the first
  // update's frames.
  EXPECT_EQ(capturedFrames(), std::size_t(kUpdateFrames));
  CkResume();
  updates(1);
  // The sound resumes where it stopped and all 2000 frames play once, none skipped during the
  // suspension.
  EXPECT_EQ(framesAt(1000), 2000);
}

TEST_F(AudioMixTest, SumIsClippedOnceAtTheOutput) {
  CkBank* bank = loadBank({constantSound("Loud", 30000, 100), constantSound("Neg", -20000, 100)});
  sound(bank, "Loud")->play();
  // Each call makes a separate sound from the same bank entry, so two Louds play together and sum
  // to 60000.
  sound(bank, "Loud")->play();
  updates(1);
  EXPECT_EQ(left(0), 32768.0f);  // 60000 clips at full scale
  // The clip comes after the sum: 60000 - 20000 is still above full scale, not 32767 - 20000.
  audiokit::clearCapture();
  sound(bank, "Loud")->play();
  sound(bank, "Loud")->play();
  sound(bank, "Neg")->play();
  updates(1);
  EXPECT_EQ(left(0), 32768.0f);
}

TEST_F(AudioMixTest, ValuesOutsideTheirRangesAreClampedOrIgnored) {
  CkBank* bank = loadBank({constantSound("Tap", 8000, 48000)});
  CkSound* s = sound(bank, "Tap");
  // Cases run in order on one playing sound: a NaN volume silences it, 2 is held at 1 and -1 at 0;
  // a NaN pan centres, -7 is held at full left and infinity at full right.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  s->play();
  struct Case {
    float volume, pan;
    float left, right;
  };
  const Case cases[] = {{nan, 0, 0, 0}, {2, 0, 8000, 8000}, {-1, 0, 0, 0}, {1, nan, 8000, 8000}, {1, -7, 8000, 0}, {1, inf, 0, 8000}};
  for (const Case& c : cases) {
    s->setVolume(c.volume);
    s->setPan(c.pan);
    // Taken before the update, so each case reads the first frame mixed with its own values.
    const std::size_t at = capturedFrames();
    updates(1);
    EXPECT_NEAR(left(at), c.left, 0.01f) << c.volume << " " << c.pan;
    EXPECT_NEAR(right(at), c.right, 0.01f) << c.volume << " " << c.pan;
  }
  s->setSpeed(2);
  // Zero, negative, NaN and infinite speeds are ignored and leave the previous speed of 2.
  for (float bad : {0.0f, -1.0f, nan, inf}) {
    s->setSpeed(bad);
    EXPECT_EQ(s->getSpeed(), 2.0f) << bad;
  }
  s->setSpeed(100);
  // Speeds above the range are held at 16 rather than ignored.
  EXPECT_EQ(s->getSpeed(), 16.0f);
}

TEST_F(AudioMixTest, BankSoundsByName) {
  CkBank* bank = loadBank({constantSound("Tap", 1000, 10)});
  EXPECT_EQ(CkSound::newBankSound(bank, "Nope"), nullptr);
  EXPECT_EQ(CkSound::newBankSound(nullptr, "Tap"), nullptr);
  EXPECT_EQ(CkBank::newBank("Missing.ckb", kCkPathType_Resource, 0, 0), nullptr);
  // A bank sound is ready at once, unlike a stream, which needs an update first.
  EXPECT_TRUE(sound(bank, "Tap")->isReady());
}

TEST_F(AudioMixTest, SoundsOutliveTheirBank) {
  CkBank* bank = loadBank({constantSound("Tap", 1000, 100)});
  CkSound* s = sound(bank, "Tap");
  bank->destroy();
  // The bank is already destroyed, so it is dropped from banks_ to keep TearDown from destroying
  // it again.
  banks_.clear();
  s->play();
  updates(1);
  // The sound keeps its samples after its bank is gone and plays all 100 frames.
  EXPECT_EQ(framesAt(1000), 100);
}

TEST_F(AudioMixTest, StreamStartsAfterItsFirstUpdate) {
  writeResource("music/Song.cks", writeStream(constantSound("Song", 1200, 5000, 2, Format::Adpcm)).bytes);
  startKit();
  CkSound* s = CkSound::newStreamSound("music/Song.cks", kCkPathType_Resource, 0, 0, nullptr);
  ASSERT_TRUE(s);
  // Stream sounds are not made through sound(), so this one is recorded by hand for TearDown.
  sounds_.push_back(s);
  EXPECT_FALSE(s->isReady());
  updates(1);
  EXPECT_TRUE(s->isReady());
  s->play();
  s->setLoopCount(-1);
  EXPECT_TRUE(s->isPlaying());
  updates(10);
  EXPECT_TRUE(s->isPlaying());
  // With an endless loop every frame of the ten updates is at the stream's level, so the reading
  // keeps up with the mix.
  EXPECT_EQ(framesAt(1200), 10 * kUpdateFrames);
  // What was read ahead with the loop still plays; then the stream ends.
  s->setLoopCount(0);
  updates(40);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioMixTest, StreamsNeedTheirExtension) {
  // The same bytes go under three names, so only the name decides whether a stream opens.
  const std::vector<std::uint8_t> bytes = writeStream(constantSound("Song", 1200, 100)).bytes;
  writeResource("Song.cks", bytes);
  writeResource("Song.CKS", bytes);
  writeResource("Song.ogg", bytes);
  startKit();
  CkSound* upper = CkSound::newStreamSound("Song.CKS", kCkPathType_Resource, 0, 0, nullptr);
  EXPECT_TRUE(upper);
  // Sounds made here are not recorded in sounds_, so each is destroyed at once.
  if (upper) upper->destroy();
  EXPECT_EQ(CkSound::newStreamSound("Song.ogg", kCkPathType_Resource, 0, 0, nullptr), nullptr);
  EXPECT_EQ(CkSound::newStreamSound("Missing.cks", kCkPathType_Resource, 0, 0, nullptr), nullptr);
  CkSound* full = CkSound::newStreamSound(resourcePath("Song.cks").c_str(), kCkPathType_FileSystem, 0, 0, nullptr);
  EXPECT_TRUE(full);
  if (full) full->destroy();
}
