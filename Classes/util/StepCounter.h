#pragma once

#include <cstdint>

namespace util {

// A count that grows by a fixed step on each step() while running. The count saturates at 0 and
// 0xFFFFFFFF instead of wrapping, and stops growing once it has reached 0xFFFFFFFF.
class StepCounter {
public:
  void step();
  void start(bool resetCount) {
    if (resetCount) count_ = 0;
    running_ = true;
  }
  void stop() { running_ = false; }
  void reset() { count_ = 0; }
  void setStep(std::int32_t s) { step_ = s; }

  std::uint32_t count() const { return count_; }
  std::int32_t stepSize() const { return step_; }
  bool isRunning() const { return running_; }

private:
  std::uint32_t count_ = 0;
  std::int32_t step_ = 1;
  bool running_ = false;
};

static_assert(sizeof(StepCounter) == 12);

}  // namespace util
