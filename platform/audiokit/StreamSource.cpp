#include "audiokit/StreamSource.h"

#include <utility>

#include "audiokit/KitLog.h"
#include "audiokit/Mixer.h"
#include "audiokit/Voice.h"

namespace audiokit {
namespace {

// One second of the stream's own rate ahead: enough for an update at up to 16 times the speed.
int ringFrames(const SampleInfo& info) { return info.rate < 4096 ? 4096 : info.rate; }

}  // namespace

StreamSource::StreamSource(std::unique_ptr<StreamReader> reader, Voice& voice)
    : reader_(std::move(reader)),
      voice_(voice),
      ring_(reader_->info().channels, ringFrames(reader_->info())),
      scratch_(std::size_t(ringFrames(reader_->info())) * std::size_t(reader_->info().channels)) {
  voice_.ring = &ring_;
}

void StreamSource::fill(Mixer& mixer, bool mayLoop) {
  int space = 0;
  {
    std::lock_guard<std::mutex> guard(mixer.lock());
    space = ring_.space();
  }
  const int got = reader_->read(scratch_.data(), space, mayLoop);
  bool starved = false;
  {
    std::lock_guard<std::mutex> guard(mixer.lock());
    ring_.push(scratch_.data(), got);
    ring_.finished = reader_->atEnd();
    ring_.atLoopEnd = reader_->waitsAtLoopEnd();
    // Taken after the read: the mixer may run out while the reader reads.
    starved = std::exchange(voice_.starved, false);
  }
  if (starved && !starvationLogged_) {
    kitLog("a stream ran out of read-ahead data and played silence");
    starvationLogged_ = true;
  }
}

void StreamSource::service(Mixer& mixer) {
  fill(mixer, started_);
  ready_ = true;
}

void StreamSource::start(Mixer& mixer) {
  if (started_) {
    reader_->rewind();
    std::lock_guard<std::mutex> guard(mixer.lock());
    ring_.clear();
    ring_.finished = false;
    ring_.atLoopEnd = false;
  }
  started_ = true;
  // The mixer may play the sound before the next update: it finds the ring filled. The loop count may
  // still be given after the start, so this read stops at the loop end and the next update loops.
  fill(mixer, false);
}

}  // namespace audiokit
