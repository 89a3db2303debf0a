#pragma once

#include "util/FrameTimer.h"

namespace module::pedestal {

// A debounced flag: its state follows its input once the input has held for 3 updates (on) or 20
// updates (off).
class DelayedFlag {
public:
  static constexpr unsigned kOnFrames = 6;
  static constexpr unsigned kOffFrames = 40;

  // The debounced step. The timer is not cleared in the update in which the state changes, so an
  // input that flips back in the next update is followed at once.
  void update(bool in);
  // input = state = v, timer cleared.
  void force(bool v);
  // state = input, timer cleared.
  void snap();
  void setInput(bool v) { input_ = v; }
  bool state() const { return state_; }
  bool input() const { return input_; }

private:
  util::FrameTimer timer_;
  bool state_ = false;
  bool input_ = false;
};

}  // namespace module::pedestal
