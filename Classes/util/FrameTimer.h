#pragma once

#include <cstdint>

#include "util/StepCounter.h"

namespace util {

// A timer counted in frames of a 60-per-second clock while the game updates 30 times a second: each
// update advances it by 2, and periods are rounded up to an even number of frames. Script value
// struct "Util.FrameTimer" (20 bytes, no script fields).
class FrameTimer {
public:
  // One game update: a timer that reached its period last update restarts (loop) or stops; then it
  // steps, and fires (onTimeJust) when the count reaches the period.
  void update();
  bool isActive() const { return counter_.isRunning(); }
  // The period is frames rounded up to even, ceil(frames / 2) * 2 in single precision, saturated to
  // the uint32 range.
  void start(std::uint32_t frames, bool loop);
  // A negative count is taken as its unsigned bit pattern.
  void startInt(std::int32_t frames, bool loop) { start(static_cast<std::uint32_t>(frames), loop); }
  // Runs again from the kept count, period and step.
  void resume() { counter_.start(false); }
  bool onTime() const { return counter_.count() == period_; }
  bool onTimeJust() const { return justFired_; }
  void stop() { counter_.stop(); }
  // Everything back to zero and stopped; the step is kept.
  void clear();
  std::uint32_t getPastTime() const { return counter_.count(); }
  // Wraps like any uint32 difference when the count has run past the period.
  std::uint32_t getRestTime() const { return period_ - counter_.count(); }
  std::uint32_t getStartTime() const { return period_; }
  // IEEE quotient: not a number for 0 / 0, infinity for a count over a period of 0.
  float getNormalizedFrame() const {
    return static_cast<float>(counter_.count()) / static_cast<float>(period_);
  }

private:
  StepCounter counter_;
  std::uint32_t period_ = 0;
  bool loop_ = false;
  bool justFired_ = false;
};

static_assert(sizeof(FrameTimer) == 20);

}  // namespace util
