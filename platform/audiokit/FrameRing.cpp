/*
 * A circular buffer of whole frames: push copies in at most two runs around the wrap and drops
 * frames beyond the free space, and pop advances the head.
 */
#include "audiokit/FrameRing.h"

#include <algorithm>
#include <cstring>

namespace audiokit {

void FrameRing::push(const float* frames, int count) {
  count = std::min(count, space());
  while (count > 0) {
    const int tail = (head_ + size_) % capacity_;
    // E.g. capacity 8, head 6, size 1: pushing 3 frames copies 1 frame at 7, then 2 at 0.
    const int run = std::min(count, capacity_ - tail);
    std::memcpy(&samples_[std::size_t(tail) * channels_], frames, std::size_t(run) * channels_ * sizeof(float));
    frames += std::size_t(run) * channels_;
    size_ += run;
    count -= run;
  }
}

void FrameRing::pop(int count) {
  count = std::min(count, size_);
  head_ = (head_ + count) % capacity_;
  size_ -= count;
}

}  // namespace audiokit
