#pragma once

#include <vector>

#include "audiokit/CkConfig.h"
#include "audiokit/Mixer.h"
#include "audiokit/SdlOutput.h"

namespace audiokit {

class StreamSource;

// The started kit: the mixer, the output and the streams to read ahead. One at a time, from CkInit
// to CkShutdown; main thread only, except the mixer.
class Kit {
 public:
  // Null while the kit is not started.
  static Kit* get();

  explicit Kit(const CkConfig& config);
  ~Kit();
  Kit(const Kit&) = delete;
  Kit& operator=(const Kit&) = delete;

  Mixer& mixer() { return mixer_; }
  void addStream(StreamSource* stream) { streams_.push_back(stream); }
  void removeStream(StreamSource* stream);

  void update();
  void suspend();
  void resume();
  std::vector<float>& capture() { return capture_; }

 private:
  OutputKind output_;
  int framesPerUpdate_;
  bool suspended_ = false;
  Mixer mixer_;
  SdlOutput sdl_;
  std::vector<StreamSource*> streams_;
  std::vector<float> block_;
  std::vector<float> capture_;
};

}  // namespace audiokit
