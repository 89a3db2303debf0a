#pragma once

#include <cstdint>

namespace audiokit {

class Mixer;

// SDL audio at 48 kHz stereo float; the mixing runs in SDL's audio callback. SDL converts when the
// device wants another format.
class SdlOutput {
 public:
  // False, with a log line, when no device opens.
  bool open(Mixer& mixer);
  void close();
  void pause(bool paused);

 private:
  std::uint32_t device_ = 0;
};

}  // namespace audiokit
