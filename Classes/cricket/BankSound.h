#pragma once

#include "cricket/Manager.h"
#include "zem/util/ClosedSingletonAccessor.h"
#include "zem/util/NonCopyable.h"

class CkSound;

namespace cricket {

// At most one kit sound made from a bank entry by name. Pause, resume, volume and pan act only while
// the kit reports the sound playing; neither volume nor pan is remembered here.
class BankSound : public zem::util::ClosedSingletonAccessor<Manager>, private zem::util::NonCopyable {
public:
  BankSound() = default;
  virtual ~BankSound();

  // Stops any sound held, makes the entry `name`, gives it `volume`, starts it and, for `loop`, sets it
  // to loop without end (after the start). Without `loop` the entry's own loop count stays.
  void play(const char* name, bool loop, float volume);
  void stop();
  bool isPlaying() const;
  void pause();
  void resume();
  bool isPaused() const;
  void setVolume(float v);
  void setPan(float p);

private:
  CkSound* sound_ = nullptr;
};

}  // namespace cricket
