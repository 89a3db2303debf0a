// A stream's read-ahead against a mixer that runs on its own thread between updates, as the SDL
// output's does: running out of frames is reported however the mix and the reading fall.
#include <gtest/gtest.h>

#include <sys/types.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "audiokit/Mixer.h"
#include "audiokit/StreamReader.h"
#include "audiokit/StreamSource.h"
#include "audiokit/Voice.h"
#include "support/audio/SoundWriter.h"

using namespace audiosupport;

namespace {

constexpr const char* kStarved = "a stream ran out of read-ahead data and played silence";
constexpr float kLevel = 1200.0f;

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
