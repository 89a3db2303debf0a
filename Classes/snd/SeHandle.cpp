/*
 * Wraps one bank sound. The switch and the stored volume together decide the volume actually sent,
 * and the handle joins and leaves the manager's list over its own lifetime.
 */
#include "snd/SeHandle.h"

#include "snd/Manager.h"

namespace snd {

SeHandle::SeHandle() {
  if (Manager* manager = getSingleton()) manager->addSe(this);
}

SeHandle::~SeHandle() {
  if (Manager* manager = getSingleton()) manager->removeSe(this);
}

void SeHandle::play(const char* name, bool loop) {
  // The pan is set again after play so the new sound takes the stored pan.
  sound_.play(name, loop, isEnable_ ? volume_ : 0.0f);
  setPan(pan_);
}

void SeHandle::stop() { sound_.stop(); }
bool SeHandle::isPlaying() const { return sound_.isPlaying(); }

void SeHandle::pause() {
  if (pauseCount_ == 0) sound_.pause();
  ++pauseCount_;
}

void SeHandle::resume() {
  --pauseCount_;
  if (pauseCount_ == 0) sound_.resume();
}

bool SeHandle::isPaused() const { return sound_.isPaused(); }

void SeHandle::setVolume(float v) {
  volume_ = v;
  sound_.setVolume(isEnable_ ? v : 0.0f);
}

void SeHandle::setPan(float p) {
  sound_.setPan(p);
  pan_ = p;
}

// Sending the stored volume again makes the switch take effect on a sound that is already playing.
void SeHandle::setEnable(bool flag) {
  isEnable_ = flag;
  setVolume(volume_);
}

}  // namespace snd
