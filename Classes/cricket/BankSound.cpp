/*
 * Owns one kit sound at a time: each play destroys the previous sound before it makes a new one
 * from the manager's bank, and the destructor destroys it too.
 */
#include "cricket/BankSound.h"

#include "audiokit/CkSound.h"

namespace cricket {

BankSound::~BankSound() { stop(); }

void BankSound::stop() {
  if (!sound_) return;
  sound_->destroy();
  sound_ = nullptr;
}

void BankSound::play(const char* name, bool loop, float volume) {
  stop();
  const Manager* manager = getSingleton();
  // Without a manager, a null bank is passed; when no sound comes back, play returns with nothing
  // held.
  sound_ = CkSound::newBankSound(manager ? manager->bank() : nullptr, name);
  if (!sound_) return;
  sound_->setVolume(volume);
  sound_->play();
  if (loop) sound_->setLoopCount(-1);
}

bool BankSound::isPlaying() const { return sound_ && sound_->isPlaying(); }

void BankSound::pause() {
  if (isPlaying()) sound_->setPaused(true);
}

void BankSound::resume() {
  if (isPlaying()) sound_->setPaused(false);
}

bool BankSound::isPaused() const { return isPlaying() && sound_->isPaused(); }

void BankSound::setVolume(float v) {
  if (isPlaying()) sound_->setVolume(v);
}

void BankSound::setPan(float p) {
  if (isPlaying()) sound_->setPan(p);
}

}  // namespace cricket
