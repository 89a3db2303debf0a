// The timeline clock's reading in frames turned into a frame index, for every double it can hold.

#include "editor-support/cocostudio/ActionTimeline/FrameIndex.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using cocostudio::timeline::frameAt;

TEST(TimelineFrameIndexTest, EveryReadingGivesAFrameInsideTheIntRange) {
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  const struct {
    double frames;
    int frame;
  } cases[] = {
      {0.0, 0},
      {2.9, 2},
      {-2.9, -2},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {-1e30, kMin},
      {1e30, kMax},
      {double(std::numeric_limits<float>::max()), kMax},
      {-double(std::numeric_limits<float>::max()), kMin},
      {std::numeric_limits<double>::infinity(), kMax},
      {double(kMax) + 0.5, kMax},
      {double(kMin) - 0.5, kMin},
  };
  for (const auto& c : cases) EXPECT_EQ(frameAt(c.frames), c.frame) << c.frames;
}

}  // namespace
