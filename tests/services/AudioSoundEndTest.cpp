// When a sound ends: in the update that plays its last frame, for streams as for bank sounds, and
// without the stream's starvation line, which only data that came late may print.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/audio/KitFixture.h"
#include "audiokit/Capture.h"
#include "audiokit/Ck.h"
#include "audiokit/CkBank.h"
#include "audiokit/CkSound.h"

using namespace audiosupport;

namespace {

constexpr const char* kStarved = "a stream ran out of read-ahead data and played silence";
constexpr float kLevel = 1200.0f;

class AudioSoundEndTest : public KitTest {
 protected:
  // Captured frames from the start whose left side is near `level`.
  static int framesAt(float level) {
    int n = 0;
    for (std::size_t f = 0; f < capturedFrames(); ++f) n += std::abs(left(f) - level) < 0.5f;
    return n;
  }
  // A started sound: a stream once it is ready, as the program starts music.
  static CkSound* started(CkBank* bank, bool stream) {
    CkSound* s = stream ? CkSound::newStreamSound("Song.cks", kCkPathType_Resource, 0, 0, nullptr)
                        : CkSound::newBankSound(bank, "Tap");
    if (!s) return nullptr;
    for (int i = 0; i < 3 && !s->isReady(); ++i) CkUpdate();
    s->play();
    return s;
  }
  // Updates until the sound stops; their number, or -1 after `limit`.
  static int updatesToEnd(CkSound* s, int limit) {
    for (int n = 1; n <= limit; ++n) {
      CkUpdate();
      if (!s->isPlaying()) return n;
    }
    return -1;
  }
};

TEST_F(AudioSoundEndTest, ASoundEndsInTheUpdateThatPlaysItsLastFrame) {
  struct Row {
    int frames;
    int channels;
    Format format;
  };
  // Shorter than one update, exactly one and two updates, a part update after a whole one, and longer
  // than the stream's one second of read-ahead.
  const Row rows[] = {{1000, 1, Format::Pcm16},  {kUpdateFrames, 1, Format::Pcm16}, {2 * kUpdateFrames, 2, Format::Pcm16},
                      {2000, 2, Format::Adpcm}, {60000, 1, Format::Pcm16}};
  for (const Row& row : rows) {
    const Sound sound = constantSound("Tap", std::int16_t(kLevel), row.frames, row.channels, row.format);
    const int frames = row.format == Format::Adpcm ? (row.frames + 35) / 36 * 36 : row.frames;
    const int expected = (frames + kUpdateFrames - 1) / kUpdateFrames;
    writeResource("Bank.ckb", writeBank({sound}).bytes);
    writeResource("Song.cks", writeStream(sound).bytes);
    for (bool stream : {false, true}) {
      SCOPED_TRACE(testing::Message() << row.frames << " frames, " << (stream ? "stream" : "bank sound"));
      startKit();
      CkBank* bank = CkBank::newBank("Bank.ckb", kCkPathType_Resource, 0, 0);
      ASSERT_TRUE(bank);
      // The log is read after the run, so that failures are not captured with it.
      testing::internal::CaptureStdout();
      CkSound* s = started(bank, stream);
      audiokit::clearCapture();
      const int updates = s ? updatesToEnd(s, expected + 2) : -2;
      const int played = framesAt(kLevel);
      if (s) s->destroy();
      bank->destroy();
      CkShutdown();
      const std::string log = testing::internal::GetCapturedStdout();
      EXPECT_EQ(updates, expected);
      EXPECT_EQ(played, frames);
      EXPECT_EQ(log.find(kStarved), std::string::npos) << log;
    }
  }
}

// A block larger than the stream's read-ahead: the mix runs out of data and says so, once.
TEST_F(AudioSoundEndTest, DataThatComesLateIsReportedOnce) {
  Sound song = constantSound("Song", std::int16_t(kLevel), 40000);
  song.rate = 4000;  // a ring of 4096 frames, 5000 of which one block of 60000 output frames plays
  writeResource("Song.cks", writeStream(song).bytes);
  startKit(60000);
  testing::internal::CaptureStdout();
  CkSound* s = started(nullptr, true);
  for (int i = 0; i < 4; ++i) CkUpdate();
  const bool playing = s && s->isPlaying();
  if (s) s->destroy();
  CkShutdown();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(playing);
  const std::size_t first = out.find(kStarved);
  EXPECT_NE(first, std::string::npos) << out;
  EXPECT_EQ(out.find(kStarved, first + 1), std::string::npos) << out;
}

}  // namespace
