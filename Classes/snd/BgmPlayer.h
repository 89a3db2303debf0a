#pragma once

#include "cricket/Stream.h"
#include "util/FrameTimer.h"
#include "zem/util/FixedString.h"

namespace snd {

// The one streamed music: its name, its set volume, the music switch and half-second fades. The volume
// handed to the stream is always currentVolume, which is 0 while the switch is off.
class BgmPlayer {
public:
  BgmPlayer() = default;
  virtual ~BgmPlayer() = default;

  // Does nothing at all for the name already stored; otherwise clears any fade, starts the stream
  // (deferred until the kit has it ready) and applies the set volume.
  void play(const char* name, bool loop);
  // Destroys the stream's sound and empties the name; a running fade keeps stepping.
  void stop();
  bool isPlaying() const;
  // Not counted: one resume undoes any number of pauses.
  void pause();
  void resume();
  // Fades from the applied volume to silence (out) or to the set volume over 15 updates.
  void fade(bool out);
  void setVolume(float v);
  float getVolume() const { return currentVolume_; }
  void setSpeed(float s);
  float getSpeed() const;
  void setEnable(bool flag);
  void update();
  void onSuspend() {}
  void onResume() {}

private:
  void applyVolume(float x);

  cricket::Stream stream_;
  util::FrameTimer fadeTimer_;
  zem::util::FixedString<384> name_;
  float currentVolume_ = 1.0f;
  float volume_ = 1.0f;
  float fadeFrom_ = 1.0f;
  float fadeDelta_ = 1.0f;
  bool isEnable_ = true;
};

}  // namespace snd
