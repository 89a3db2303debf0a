/*
 * The scripts' wrapper around the music: every call looks up the sound manager's singleton and
 * forwards to its music player, and does nothing when there is no manager.
 */
#include "snd/BgmHandle.h"

#include "snd/Manager.h"

namespace snd {

void BgmHandle::play(const char* name, bool loop) {
  if (Manager* m = getSingleton()) m->bgm().play(name, loop);
}

void BgmHandle::stop() {
  if (Manager* m = getSingleton()) m->bgm().stop();
}

bool BgmHandle::isPlaying() const {
  const Manager* m = getSingleton();
  return m && m->bgm().isPlaying();
}

void BgmHandle::pause() {
  if (Manager* m = getSingleton()) m->bgm().pause();
}

void BgmHandle::resume() {
  if (Manager* m = getSingleton()) m->bgm().resume();
}

void BgmHandle::fade(bool out) {
  if (Manager* m = getSingleton()) m->bgm().fade(out);
}

void BgmHandle::setVolume(float v) {
  if (Manager* m = getSingleton()) m->bgm().setVolume(v);
}

// This reports the applied volume, so it reads 0 while the music switch is off or after a fade out
// has finished.
float BgmHandle::getVolume() const {
  const Manager* m = getSingleton();
  return m ? m->bgm().getVolume() : 0.0f;
}

void BgmHandle::setSpeed(float s) {
  if (Manager* m = getSingleton()) m->bgm().setSpeed(s);
}

float BgmHandle::getSpeed() const {
  const Manager* m = getSingleton();
  return m ? m->bgm().getSpeed() : 0.0f;
}

}  // namespace snd
