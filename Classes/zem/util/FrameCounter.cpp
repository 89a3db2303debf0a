#include "zem/util/FrameCounter.h"

namespace zem::util {

namespace {
// Two's-complement wrap instead of signed overflow: a counter chasing a negative total can run on.
std::int32_t wrap(std::uint32_t v) { return static_cast<std::int32_t>(v); }
}  // namespace

void FrameCounter::advance() {
  if (!isEnd()) current_ = wrap(static_cast<std::uint32_t>(current_) + 1u);
}

// The same as n single steps: the count moves up by n, or by the distance to the total when that
// is shorter (counted upwards through the wrap for a total below the count).
void FrameCounter::advance(std::int32_t n) {
  if (n <= 0) return;
  std::uint32_t rest = static_cast<std::uint32_t>(total_) - static_cast<std::uint32_t>(current_);
  std::uint32_t steps = static_cast<std::uint32_t>(n) < rest ? static_cast<std::uint32_t>(n) : rest;
  current_ = wrap(static_cast<std::uint32_t>(current_) + steps);
}

std::int32_t FrameCounter::restFrame() const {
  return wrap(static_cast<std::uint32_t>(total_) - static_cast<std::uint32_t>(current_));
}

float FrameCounter::rateFrame() const {
  if (isEnd()) return 1.0f;
  return static_cast<float>(current_) / static_cast<float>(total_);
}

}  // namespace zem::util
