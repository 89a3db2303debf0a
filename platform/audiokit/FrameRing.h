#pragma once

#include <cstddef>
#include <vector>

namespace audiokit {

// Decoded stream frames on their way from the main thread (which reads ahead) to the mixer. Fixed
// capacity, allocated once; the caller holds the mixer's lock for every operation.
class FrameRing {
 public:
  FrameRing(int channels, int capacity)
      : channels_(channels), capacity_(capacity), samples_(std::size_t(channels) * std::size_t(capacity)) {}

  int size() const { return size_; }
  int space() const { return capacity_ - size_; }
  // Frame i of the frames held, 0 being the oldest.
  const float* frame(int i) const { return &samples_[std::size_t((head_ + i) % capacity_) * channels_]; }

  void push(const float* frames, int count);
  void pop(int count);
  void clear() { head_ = size_ = 0; }

  // The reader has nothing more to give: an empty ring then means the sound has ended.
  bool finished = false;
  // The reader waits at a loop end for the sound to start before it decides whether to loop: an
  // empty ring then means the decision is due, not that the data came late.
  bool atLoopEnd = false;

 private:
  int channels_;
  int capacity_;
  int head_ = 0;
  int size_ = 0;
  std::vector<float> samples_;
};

}  // namespace audiokit
