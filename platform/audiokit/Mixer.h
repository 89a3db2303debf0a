#pragma once

#include <mutex>

#include "audiokit/Voice.h"

namespace audiokit {

// The voices of the live sounds and the one lock that the output thread and the main thread share.
// The lock is never held across file reads or allocation.
class Mixer {
 public:
  std::mutex& lock() { return lock_; }

  // The caller holds the lock.
  void link(Voice& voice);
  void unlink(Voice& voice);
  void unlinkAll();

  // `frames` stereo frames of every playing voice, summed and clipped to -1..1 once. Takes the lock.
  void mix(float* out, int frames);

 private:
  std::mutex lock_;
  Voice* first_ = nullptr;
};

}  // namespace audiokit
