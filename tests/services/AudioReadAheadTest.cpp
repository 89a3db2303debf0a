// A stream's read-ahead against a mixer that runs on its own thread between updates, as the SDL
// output's does: a started stream has its frames from the first one on, and running out of frames is
// reported however the mix and the reading fall.
#include <gtest/gtest.h>

#include <sys/types.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "audiokit/Capture.h"
#include "audiokit/Ck.h"
#include "audiokit/CkSound.h"
#include "audiokit/Kit.h"
#include "audiokit/Mixer.h"
#include "audiokit/StreamReader.h"
#include "audiokit/StreamSource.h"
#include "audiokit/Voice.h"
#include "support/audio/KitFixture.h"

using namespace audiosupport;

namespace {

constexpr const char* kStarved = "a stream ran out of read-ahead data and played silence";
constexpr float kLevel = 1200.0f;

int framesAt(const std::vector<float>& mix, float level) {
  int n = 0;
  for (std::size_t f = 0; 2 * f < mix.size(); ++f) n += std::abs(mix[2 * f] * 32768.0f - level) < 0.5f;
  return n;
}

int capturedAt(float level) {
  int n = 0;
  for (std::size_t f = 0; f < capturedFrames(); ++f) n += std::abs(capturedLeft(f) - level) < 0.5f;
  return n;
}

// One update's frames, mixed as the output thread mixes them: outside any update.
std::vector<float> mixAsTheOutputThread() {
  std::vector<float> out(2 * std::size_t(kUpdateFrames));
  audiokit::Kit::get()->mixer().mix(out.data(), kUpdateFrames);
  return out;
}

// How the stream comes to its start.
enum class Start { FirstOnceReady, BeforeTheFirstUpdate, AgainAfterItsEnd };

class AudioReadAheadTest : public KitTest {
 protected:
  // A stream of `frames` frames at kLevel, started as `start` says; null on failure.
  CkSound* startedStream(int frames, Start start) {
    writeResource("Song.cks", writeStream(constantSound("Song", std::int16_t(kLevel), frames)).bytes);
    startKit();
    CkSound* s = CkSound::newStreamSound("Song.cks", kCkPathType_Resource, 0, 0, nullptr);
    if (!s) return nullptr;
    if (start != Start::BeforeTheFirstUpdate) CkUpdate();
    if (start == Start::AgainAfterItsEnd) {
      s->play();
      for (int i = 0; i < 10 && s->isPlaying(); ++i) CkUpdate();
    }
    audiokit::clearCapture();
    s->play();
    return s;
  }
};

TEST_F(AudioReadAheadTest, AStartedStreamPlaysFromItsFirstFrameBeforeTheNextUpdate) {
  constexpr int kFrames = 4000;
  const std::pair<Start, const char*> rows[] = {
      {Start::FirstOnceReady, "first start once ready"},
      {Start::BeforeTheFirstUpdate, "start before the first update"},
      {Start::AgainAfterItsEnd, "start again after its end"}};
  for (const auto& [start, what] : rows) {
    SCOPED_TRACE(what);
    testing::internal::CaptureStdout();
    CkSound* s = startedStream(kFrames, start);
    const int before = s ? framesAt(mixAsTheOutputThread(), kLevel) : -1;
    for (int i = 0; i < 5 && s && s->isPlaying(); ++i) CkUpdate();
    const bool ended = s && !s->isPlaying();
    if (s) s->destroy();
    const int after = capturedAt(kLevel);
    CkShutdown();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(before, kUpdateFrames);
    // Every frame once: none lost to the early mix, none played twice.
    EXPECT_EQ(before + after, kFrames);
    EXPECT_TRUE(ended);
    EXPECT_EQ(log.find(kStarved), std::string::npos) << log;
  }
}

// The program gives the loop count after the start: the frames read when the stream starts stop at the
// loop end, and the mixer waits there for the update that takes the loop.
TEST_F(AudioReadAheadTest, ALoopCountGivenAfterTheStartStillCounts) {
  constexpr int kFrames = 1000;  // the whole sound is the loop region, repeated 0 times as stored
  testing::internal::CaptureStdout();
  CkSound* s = startedStream(kFrames, Start::AgainAfterItsEnd);
  if (s) s->setLoopCount(-1);
  const int before = s ? framesAt(mixAsTheOutputThread(), kLevel) : -1;
  for (int i = 0; i < 5; ++i) CkUpdate();
  const bool playing = s && s->isPlaying();
  if (s) s->destroy();
  const int after = capturedAt(kLevel);
  CkShutdown();
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_EQ(before, kFrames);
  EXPECT_TRUE(playing);
  EXPECT_EQ(after, 5 * kUpdateFrames);
  EXPECT_EQ(log.find(kStarved), std::string::npos) << log;
}

// A stream file in memory whose next read first runs `onRead`: the output thread mixing while the
// main thread reads ahead outside the lock.
struct HookedFile {
  std::vector<std::uint8_t> bytes;
  std::size_t at = 0;
  std::function<void()> onRead;
};

ssize_t hookedRead(void* cookie, char* buffer, std::size_t size) {
  auto* file = static_cast<HookedFile*>(cookie);
  if (file->onRead) std::exchange(file->onRead, nullptr)();
  const std::size_t n = std::min(size, file->bytes.size() - file->at);
  std::memcpy(buffer, file->bytes.data() + file->at, n);
  file->at += n;
  return ssize_t(n);
}

int hookedSeek(void* cookie, off64_t* offset, int whence) {
  auto* file = static_cast<HookedFile*>(cookie);
  const off64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? off64_t(file->at)
                                            : off64_t(file->bytes.size());
  const off64_t to = base + *offset;
  if (to < 0 || to > off64_t(file->bytes.size())) return -1;
  file->at = std::size_t(to);
  *offset = to;
  return 0;
}

TEST(AudioReadAheadStarvationTest, RunningOutWhileTheReaderReadsIsReported) {
  Sound song = constantSound("Song", std::int16_t(kLevel), 10000);
  song.rate = 4000;  // a ring of 4096 frames
  HookedFile file{writeStream(song).bytes, 0, nullptr};
  std::FILE* handle = fopencookie(&file, "rb", {hookedRead, nullptr, hookedSeek, nullptr});
  ASSERT_TRUE(handle);
  std::setvbuf(handle, nullptr, _IONBF, 0);  // every block read reaches the hook
  auto reader = audiokit::StreamReader::open(handle, 0, 0, "hooked stream");
  ASSERT_TRUE(reader);
  audiokit::Mixer mixer;
  audiokit::Voice voice;  // one ring frame per mixed frame
  audiokit::StreamSource source(std::move(reader), voice);
  {
    std::lock_guard<std::mutex> guard(mixer.lock());
    mixer.link(voice);
  }
  std::vector<float> out(2 * 4096);
  testing::internal::CaptureStdout();
  source.service(mixer);
  source.start(mixer);
  {
    std::lock_guard<std::mutex> guard(mixer.lock());
    voice.playing = true;
  }
  mixer.mix(out.data(), 4096);  // the ring played to its last frame, not past it
  file.onRead = [&] { mixer.mix(out.data(), 100); };
  source.service(mixer);
  source.service(mixer);
  {
    std::lock_guard<std::mutex> guard(mixer.lock());
    mixer.unlink(voice);
  }
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(file.onRead);
  EXPECT_NE(log.find(kStarved), std::string::npos) << log;
}

}  // namespace
