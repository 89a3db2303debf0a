/*
 * Drives a StepCounter in steps of 2 toward an even period. start arms the counter from 0. Each
 * update first settles a period reached on the previous update, then steps, then marks the update
 * on which the count lands on the period.
 */
#include "util/FrameTimer.h"

#include "zem/Math.h"

namespace util {

namespace {
// ceil(frames / 2) * 2 is at most 2^32, one past the uint32 range.
std::uint32_t evenPeriod(std::uint32_t frames) {
  // Example: 7 frames gives ceil(3.5) * 2 = 8, so the timer fires on the fourth update.
  float period = zem::Math::Ceil(static_cast<float>(frames) / 2.0f) * 2.0f;
  return period >= 4294967296.0f ? 0xFFFFFFFFu : static_cast<std::uint32_t>(period);
}
}  // namespace

void FrameTimer::update() {
  justFired_ = false;
  if (counter_.isRunning() && counter_.count() == period_) {
    if (loop_) {
      counter_.reset();
    } else {
      counter_.stop();
    }
  }
  counter_.step();
  // justFired_ holds only for the single update on which the count reaches the period.
  if (counter_.isRunning() && counter_.count() == period_) justFired_ = true;
}

void FrameTimer::start(std::uint32_t frames, bool loop) {
  loop_ = loop;
  period_ = evenPeriod(frames);
  counter_.setStep(2);
  counter_.reset();
  counter_.start(true);
}

void FrameTimer::clear() {
  period_ = 0;
  loop_ = false;
  justFired_ = false;
  counter_.reset();
  counter_.stop();
}

}  // namespace util
