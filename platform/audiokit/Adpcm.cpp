/*
 * Decodes one ADPCM sub-block: the two stored samples seed the history, then each 4-bit code, read
 * as signed, adds code times step to the predicted sample and rescales the step from the
 * adaptation table.
 */
#include "audiokit/Adpcm.h"

#include <algorithm>

#include "audiokit/ByteReader.h"

namespace audiokit {
void decodeAdpcm(const std::uint8_t* subBlock, std::int16_t* out) {
  const int predictor = subBlock[0];
  if (predictor > 6) {
    std::fill(out, out + kAdpcmFrames, std::int16_t(0));
    return;
  }
  const int c1 = kAdpcmCoefficients[predictor][0];
  const int c2 = kAdpcmCoefficients[predictor][1];
  std::int16_t step = readS16(subBlock + 1);
  int older = readS16(subBlock + 3);
  int newer = readS16(subBlock + 5);
  out[0] = std::int16_t(older);
  out[1] = std::int16_t(newer);
  for (int i = 0; i < kAdpcmFrames - 2; ++i) {
    // Codes 0..33 sit in bytes 7..23, two per byte, which fills the 24-byte sub-block exactly.
    const std::uint8_t byte = subBlock[7 + i / 2];
    const int code = (i % 2 == 0) ? (byte & 0x0F) : (byte >> 4);
    const int signedCode = code >= 8 ? code - 16 : code;
    const int prediction = (c1 * newer + c2 * older) / 256;
    const int sample = std::clamp(prediction + signedCode * step, -32768, 32767);
    // E.g. code 9 (signed -7) with step 100 gives a new step of 614 * 100 / 256 = 239.
    step = std::int16_t((kAdpcmAdaptation[code] * step) / 256);
    if (step < 16) step = 16;
    older = newer;
    newer = sample;
    out[2 + i] = std::int16_t(sample);
  }
}

}  // namespace audiokit
