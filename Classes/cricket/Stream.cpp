/*
 * Starts streamed sounds in two steps: play creates the sound and marks a pending start, and
 * update, called every frame, plays it once the kit reports it ready.
 */
#include "cricket/Stream.h"

#include <string>

#include "audiokit/CkSound.h"

namespace cricket {

Stream::~Stream() { stop(); }

void Stream::stop() {
  if (!sound_) return;
  sound_->destroy();
  sound_ = nullptr;
}

void Stream::play(const char* name, bool loop) {
  stop();
  // A null name yields the path ".cks".
  const std::string path = std::string(name ? name : "") + ".cks";
  sound_ = CkSound::newStreamSound(path.c_str(), kCkPathType_Resource, 0, 0, nullptr);
  isPending_ = true;
  isLoop_ = loop;
}

void Stream::update() {
  // Without a sound the pending flag stays set, and update keeps returning here.
  if (!isPending_ || !sound_ || !sound_->isReady()) return;
  sound_->play();
  sound_->setVolume(volume_);
  if (isLoop_) sound_->setLoopCount(-1);
  isPending_ = false;
}

bool Stream::isPlaying() const { return sound_ && sound_->isPlaying(); }

void Stream::pause() {
  if (isPlaying()) sound_->setPaused(true);
}

void Stream::resume() {
  if (isPlaying()) sound_->setPaused(false);
}

void Stream::setVolume(float v) {
  volume_ = v;
  if (sound_) sound_->setVolume(v);
}

void Stream::setSpeed(float s) {
  if (sound_) sound_->setSpeed(s);
}

float Stream::getSpeed() const { return sound_ ? sound_->getSpeed() : 0.0f; }

}  // namespace cricket
