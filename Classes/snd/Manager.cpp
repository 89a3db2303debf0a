/*
 * Runs the sound service: the constructor makes this manager the instance that the handles find,
 * and update drives the kit, the music and the positional sounds each frame.
 */
#include "snd/Manager.h"

#include "snd/SeHandle.h"

namespace snd {

Manager::Manager() { registerInstance(this); }

Manager::~Manager() = default;

void Manager::update() {
  kit_.update();
  bgm_.update();
  se3d_.update();
}

void Manager::suspend() {
  // Suspend stops the music before the kit, and resume restarts the kit before the music, in the
  // reverse order.
  bgm_.onSuspend();
  kit_.suspend();
}

void Manager::resume() {
  kit_.resume();
  bgm_.onResume();
}

void Manager::setSeEnable(bool flag) {
  isSeEnable_ = flag;
  for (SeHandle* handle : seList_) handle->setEnable(flag);
}

void Manager::addSe(SeHandle* handle) {
  if (seList_.contains(handle)) return;
  seList_.push(handle);
  handle->setEnable(isSeEnable_);
}

void Manager::removeSe(SeHandle* handle) { seList_.removeAt(seList_.indexOf(handle)); }

}  // namespace snd
