#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audiokit/SampleInfo.h"

namespace audiokit {

// One sound of a bank, decoded: interleaved float frames of `info.channels` channels.
struct BankSample {
  char name[32];
  bool named = false;  // the 32 name bytes hold a NUL; an unterminated name matches nothing
  SampleInfo info;
  std::vector<float> frames;
  std::int64_t frameCount = 0;
};

// A loaded bank: the file header (type 1), the 56-byte bank record at 16, a table of 72-byte entries
// at 72 and the entries' data after it in table order. A table or data running past the bytes, or a
// refused header or description, refuses the whole bank. Samples play the whole blocks that both
// their block count and their data size hold.
class BankImage {
 public:
  static std::shared_ptr<const BankImage> read(const std::uint8_t* data, std::size_t size, const char* what);

  // The first entry whose name equals `name` byte for byte, or null.
  const BankSample* find(const char* name) const;
  const std::vector<BankSample>& samples() const { return samples_; }

 private:
  std::vector<BankSample> samples_;
};

}  // namespace audiokit
