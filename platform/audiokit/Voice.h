#pragma once

#include <cstdint>

#include "audiokit/LoopRegion.h"

namespace audiokit {

class FrameRing;

// What the mixer knows of one sound. Once linked into the mixer, every field is read and written under
// the mixer's lock.
struct Voice {
  int channels = 1;
  double rateRatio = 1.0;  // source rate / output rate

  // A bank sound plays from decoded frames and loops here; a stream plays from its ring, already in
  // playing order.
  const float* frames = nullptr;
  std::int64_t frameCount = 0;
  LoopRegion loop;
  FrameRing* ring = nullptr;

  double position = 0.0;  // bank sounds: in source frames; streams: the fraction past the ring's first frame
  int loopsLeft = 0;      // jumps back still to take; negative: without end
  float volume = 1.0f;
  float pan = 0.0f;
  float speed = 1.0f;
  bool playing = false;
  bool paused = false;
  bool starved = false;  // a stream found its ring empty before its end

  bool linked = false;
  Voice* prev = nullptr;
  Voice* next = nullptr;
};

// Adds `frames` stereo frames of the voice into `out` and moves it on; a voice reaching its end stops
// playing.
void mixVoice(Voice& voice, float* out, int frames);

}  // namespace audiokit
