/*
 * Tracks the music's name, its set volume and the volume actually applied. play, setVolume and
 * setEnable apply the set volume at once, while update steps a fade between the applied volume and
 * its target.
 */
#include "snd/BgmPlayer.h"

#include <cstring>

namespace snd {

namespace {
// Half a second of the 60-per-second clock.
constexpr std::uint32_t kFadeFrames = 30;
}  // namespace

void BgmPlayer::play(const char* name, bool loop) {
  if (!name) name = "";
  if (std::strcmp(name, name_.c_str()) == 0) return;
  name_.assign(name);
  fadeTimer_.clear();
  stream_.play(name, loop);
  // Any fade level is replaced by the set volume.
  applyVolume(volume_);
}

void BgmPlayer::stop() {
  stream_.stop();
  name_.assign("");
}

bool BgmPlayer::isPlaying() const { return stream_.isPlaying(); }
void BgmPlayer::pause() { stream_.pause(); }
void BgmPlayer::resume() { stream_.resume(); }

void BgmPlayer::fade(bool out) {
  const float target = out ? 0.0f : volume_;
  fadeFrom_ = currentVolume_;
  // For example, fading out from an applied 0.8 stores a start of 0.8 and a delta of -0.8; halfway
  // through, update applies 0.4.
  fadeDelta_ = target - currentVolume_;
  fadeTimer_.start(kFadeFrames, false);
}

void BgmPlayer::setVolume(float v) {
  volume_ = v;
  applyVolume(v);
}

void BgmPlayer::setSpeed(float s) { stream_.setSpeed(s); }
float BgmPlayer::getSpeed() const { return stream_.getSpeed(); }

void BgmPlayer::setEnable(bool flag) {
  isEnable_ = flag;
  applyVolume(volume_);
}

void BgmPlayer::applyVolume(float x) {
  currentVolume_ = isEnable_ ? x : 0.0f;
  stream_.setVolume(currentVolume_);
}

void BgmPlayer::update() {
  // The stream is updated every frame, whether or not a fade is running.
  stream_.update();
  if (!fadeTimer_.isActive()) return;
  fadeTimer_.update();
  applyVolume(fadeFrom_ + fadeDelta_ * fadeTimer_.getNormalizedFrame());
}

}  // namespace snd
