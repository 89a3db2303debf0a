#include "audiokit/Kit.h"

#include <algorithm>

#include "audiokit/StreamSource.h"

namespace audiokit {

Kit::Kit(const CkConfig& config)
    : output_(config.output), framesPerUpdate_(std::max(1, config.framesPerUpdate)) {
  if (output_ == OutputKind::Sdl && !sdl_.open(mixer_)) output_ = OutputKind::Null;
  if (output_ != OutputKind::Sdl) block_.resize(2 * std::size_t(framesPerUpdate_));
}

Kit::~Kit() {
  sdl_.close();
  std::lock_guard<std::mutex> guard(mixer_.lock());
  mixer_.unlinkAll();
}

void Kit::removeStream(StreamSource* stream) { std::erase(streams_, stream); }

// Streams read ahead before the mix, so that the frames this update plays, and whether a stream
// loops or ends after them, are known when it plays them.
void Kit::update() {
  for (StreamSource* stream : streams_) stream->service(mixer_);
  if (output_ != OutputKind::Sdl && !suspended_) {
    mixer_.mix(block_.data(), framesPerUpdate_);
    if (output_ == OutputKind::Capture) capture_.insert(capture_.end(), block_.begin(), block_.end());
  }
}

void Kit::suspend() {
  suspended_ = true;
  sdl_.pause(true);
}

void Kit::resume() {
  suspended_ = false;
  sdl_.pause(false);
}

}  // namespace audiokit
