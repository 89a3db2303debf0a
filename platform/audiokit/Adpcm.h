#pragma once

#include <cstddef>
#include <cstdint>

namespace audiokit {

constexpr int kAdpcmSubBlockBytes = 24;
constexpr int kAdpcmFrames = 36;

// The seven coefficient pairs of Microsoft ADPCM and its step adaptation table, by 4-bit code.
inline constexpr int kAdpcmCoefficients[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
inline constexpr int kAdpcmAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230};

// Decodes one 24-byte sub-block into 36 samples: the two stored history samples (older first), then
// 34 codes, low nibble first. Prediction (c1 * newer + c2 * older) / 256 truncates toward zero, the
// step is kept as int16 (so it can wrap) and raised to 16 when below. A predictor index above 6
// gives silence.
void decodeAdpcm(const std::uint8_t* subBlock, std::int16_t* out);

}  // namespace audiokit
