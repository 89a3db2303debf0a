/*
 * Adds the signed step to the count in 64 bits and clamps the result to the uint32 range, so a
 * negative step stops at 0.
 */
#include "util/StepCounter.h"

namespace util {

void StepCounter::step() {
  constexpr std::uint32_t kMax = 0xFFFFFFFFu;
  if (!running_ || count_ == kMax) return;
  std::int64_t next = static_cast<std::int64_t>(count_) + step_;
  count_ = next < 0 ? 0u : next > kMax ? kMax : static_cast<std::uint32_t>(next);
}

}  // namespace util
