#pragma once

#include <cstdint>

#include "audiokit/SampleInfo.h"

namespace audiokit {

// The frames [start, end) that a loop repeats. A loop end of all ones is the sound's end. A region
// that is empty, reversed or reaches past the sound is not valid, and the sound never loops.
struct LoopRegion {
  std::int64_t start = 0;
  std::int64_t end = 0;
  bool valid = false;

  static LoopRegion of(const SampleInfo& info, std::int64_t frames) {
    LoopRegion region;
    region.start = info.loopStart;
    region.end = info.loopEnd == kLoopToEnd ? frames : std::int64_t(info.loopEnd);
    region.valid = region.start < region.end && region.end <= frames;
    return region;
  }
};

}  // namespace audiokit
