#pragma once

#include "audiokit/OutputKind.h"

// The kit's settings for CkInit. A default-constructed configuration takes the process-wide default
// output (audiokit::setDefaultOutput), so a host can run the program's own CkInit headless.
struct CkConfig {
  CkConfig();

  audiokit::OutputKind output;
  // Frames mixed by each CkUpdate for the Null and Capture outputs (48 kHz, so 1600 is one 30 Hz frame).
  int framesPerUpdate = 1600;
};

namespace audiokit {

void setDefaultOutput(OutputKind output);
OutputKind defaultOutput();

}  // namespace audiokit
