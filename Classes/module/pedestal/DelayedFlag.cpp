/*
 * Debounces a boolean: while input and state differ a FrameTimer runs, and only when it comes due
 * does the state take the input's value.
 */
#include "module/pedestal/DelayedFlag.h"

namespace module::pedestal {

void DelayedFlag::update(bool in) {
  input_ = in;
  if (in == state_) {
    timer_.clear();
    return;
  }
  if (!timer_.isActive()) timer_.start(in ? kOnFrames : kOffFrames, false);
  timer_.update();
  if (timer_.onTime()) state_ = in;
}

void DelayedFlag::force(bool v) {
  input_ = v;
  state_ = v;
  timer_.clear();
}

void DelayedFlag::snap() {
  state_ = input_;
  timer_.clear();
}

}  // namespace module::pedestal
