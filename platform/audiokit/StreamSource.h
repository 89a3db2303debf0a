#pragma once

#include <memory>
#include <vector>

#include "audiokit/FrameRing.h"
#include "audiokit/StreamReader.h"

namespace audiokit {

class Mixer;
struct Voice;

// The main-thread side of a stream sound: its reader, the ring the mixer plays from, and the read-ahead
// done in each CkUpdate.
class StreamSource {
 public:
  StreamSource(std::unique_ptr<StreamReader> reader, Voice& voice);

  // Fills the ring as far as it goes; the first call makes the sound ready. Reads outside the lock.
  void service(Mixer& mixer);
  bool isReady() const { return ready_; }
  // Called on start, before the voice plays: a sound that played before starts again from its first
  // frame, and the ring is filled for a mixer that runs before the next update. Reads outside the lock.
  void start(Mixer& mixer);
  StreamReader& reader() { return *reader_; }

 private:
  // Reads as far as the ring has room and hands the frames to the mixer; reports, once, that the mixer
  // ran out of frames since the last fill.
  void fill(Mixer& mixer, bool mayLoop);

  std::unique_ptr<StreamReader> reader_;
  Voice& voice_;
  FrameRing ring_;
  std::vector<float> scratch_;
  bool ready_ = false;
  bool started_ = false;
  bool starvationLogged_ = false;
};

}  // namespace audiokit
