#pragma once

#include "zem/util/ClosedSingletonAccessor.h"

namespace snd {

class Manager;

// The scripts' handle on the one music: every operation acts on the manager's music player, whichever
// handle it is called on. Without a manager each does nothing, or answers false or 0.
class BgmHandle : public zem::util::ClosedSingletonAccessor<Manager> {
public:
  BgmHandle() = default;
  virtual ~BgmHandle() = default;

  void play(const char* name, bool loop);
  void stop();
  bool isPlaying() const;
  void pause();
  void resume();
  void fade(bool out);
  void setVolume(float v);
  float getVolume() const;
  void setSpeed(float s);
  float getSpeed() const;
};

}  // namespace snd
