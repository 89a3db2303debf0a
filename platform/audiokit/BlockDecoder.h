#pragma once

#include <cstddef>
#include <cstdint>

#include "audiokit/SampleInfo.h"

namespace audiokit {

// Turns `blocks` whole blocks of `info`'s format into interleaved float frames (full scale 1.0) in `out`,
// which holds blocks * framesPerBlock * channels floats. Float samples that are not finite become 0.
void decodeBlocks(const SampleInfo& info, const std::uint8_t* data, std::size_t blocks, float* out);

}  // namespace audiokit
