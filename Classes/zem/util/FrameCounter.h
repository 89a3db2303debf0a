#pragma once

#include <cstdint>

namespace zem::util {

// Counts frames from 0 up to a total and then stays there; ended exactly when the two are equal, so a
// counter with a negative total never ends by advancing. Script value struct "Zem.Util.FrameCounter".
class FrameCounter {
public:
  explicit FrameCounter(std::int32_t total = 0) : total_(total) {}

  void reset() { current_ = 0; }
  void reset(std::int32_t total) {
    total_ = total;
    current_ = 0;
  }
  void advance();
  // At most n single steps, stopping once ended; n <= 0 does nothing.
  void advance(std::int32_t n);
  void advanceStrict() { advance(); }
  void toEnd() { current_ = total_; }

  bool isEnd() const { return current_ == total_; }
  std::int32_t frame() const { return current_; }
  std::int32_t totalFrame() const { return total_; }
  std::int32_t restFrame() const;
  // 1 when ended, else current / total in single precision.
  float rateFrame() const;
  float invRateFrame() const { return 1.0f - rateFrame(); }

private:
  std::int32_t total_;
  std::int32_t current_ = 0;
};

static_assert(sizeof(FrameCounter) == 8);

}  // namespace zem::util
