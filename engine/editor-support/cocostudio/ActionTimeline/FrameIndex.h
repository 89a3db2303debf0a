#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace cocostudio::timeline {

// The frame a clock reading (in frames) falls on, for every reading: truncated toward zero, clamped to
// the int range, 0 for NaN.
inline int frameAt(double frames) {
  if (std::isnan(frames)) return 0;
  return static_cast<int>(
      std::clamp(frames, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

}  // namespace cocostudio::timeline
