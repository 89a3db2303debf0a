// Reads any bytes both as a sound bank and as a stream, and plays the stream out: every read must stay
// inside the bytes, and every sample decoded must fit the frames the reader reports.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "audiokit/BankImage.h"
#include "audiokit/StreamReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A copy of exactly `size` bytes, so that the sanitizer sees where the file ends.
  std::vector<std::uint8_t> file(data, data + size);
  if (auto bank = audiokit::BankImage::read(file.data(), file.size(), "fuzz")) {
    for (const audiokit::BankSample& sample : bank->samples()) {
      if (sample.frames.size() != std::size_t(sample.frameCount) * std::size_t(sample.info.channels)) std::abort();
      if (sample.named && bank->find(sample.name) == nullptr) std::abort();
    }
  }
  if (file.empty()) return 0;
  std::FILE* stream = fmemopen(file.data(), file.size(), "rb");
  if (!stream) return 0;
  if (auto reader = audiokit::StreamReader::open(stream, 0, 0, "fuzz")) {
    std::vector<float> out(512 * std::size_t(reader->info().channels));
    // Before the start the reading stops at the loop end; then loops as the file says, a bounded time.
    reader->read(out.data(), 512, false);
    for (int i = 0; i < 64 && !reader->atEnd(); ++i) {
      if (reader->read(out.data(), 512, true) > 512) std::abort();
    }
  }
  return 0;
}
