#pragma once

#include <cstdint>

#include "cricket/BankSound.h"
#include "zem/util/ClosedSingletonAccessor.h"

namespace snd {

class Manager;

// One sound effect: a bank sound at a time, with its own volume, pan and nested pause count. It
// enters the manager's list when built and takes the sound-effect switch; it leaves the list when
// destroyed. Built while no manager exists, it stays unlisted with the switch on and plays nothing.
// Not copyable: one kit sound, one list entry.
class SeHandle : public zem::util::ClosedSingletonAccessor<Manager> {
public:
  SeHandle();
  virtual ~SeHandle();
  SeHandle(const SeHandle&) = delete;
  SeHandle& operator=(const SeHandle&) = delete;

  // Plays the bank sound `name` at the handle's volume (0 while the switch is off) and pan.
  void play(const char* name, bool loop);
  void stop();
  bool isPlaying() const;
  // Counted: only 0 -> 1 pauses and only 1 -> 0 resumes; the count may go below 0.
  void pause();
  void resume();
  bool isPaused() const;
  void setVolume(float v);
  void setPan(float p);
  void setEnable(bool flag);

private:
  cricket::BankSound sound_;
  float volume_ = 1.0f;
  float pan_ = 0.0f;
  std::int32_t pauseCount_ = 0;
  bool isEnable_ = true;
};

}  // namespace snd
