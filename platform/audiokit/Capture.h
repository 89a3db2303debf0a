#pragma once

#include <vector>

namespace audiokit {

// The Capture output's frames since CkInit or the last clearCapture: interleaved left, right floats
// at 48 kHz, clipped to -1..1.
const std::vector<float>& captured();
void clearCapture();

}  // namespace audiokit
