/*
 * Converts raw sample blocks to interleaved floats by format: PCM formats scale each sample so
 * full scale is 1.0, float samples are copied with non-finite values zeroed, and ADPCM decodes
 * each channel's sub-block and interleaves it.
 */
#include "audiokit/BlockDecoder.h"

#include <cmath>

#include "audiokit/Adpcm.h"
#include "audiokit/ByteReader.h"

namespace audiokit {

void decodeBlocks(const SampleInfo& info, const std::uint8_t* data, std::size_t blocks, float* out) {
  const std::size_t samples = blocks * std::size_t(info.framesPerBlock) * std::size_t(info.channels);
  switch (info.format) {
    case SampleFormat::Pcm16:
      for (std::size_t i = 0; i < samples; ++i) out[i] = float(readS16(data + 2 * i)) / 32768.0f;
      return;
    case SampleFormat::Pcm8:
      // Each byte is a signed sample, so 0x80 gives -1.0 and 0x7F about 0.992.
      for (std::size_t i = 0; i < samples; ++i) out[i] = float(std::int8_t(data[i])) / 128.0f;
      return;
    case SampleFormat::Float:
      for (std::size_t i = 0; i < samples; ++i) {
        const float f = readF32(data + 4 * i);
        out[i] = std::isfinite(f) ? f : 0.0f;
      }
      return;
    case SampleFormat::Adpcm: {
      const int channels = info.channels;
      std::int16_t decoded[kAdpcmFrames];
      for (std::size_t b = 0; b < blocks; ++b) {
        // A block holds one 24-byte sub-block per channel, back to back; channel c's 36 samples
        // land on every channels-th float starting at c.
        const std::uint8_t* block = data + b * std::size_t(info.bytesPerBlock);
        float* frames = out + b * kAdpcmFrames * std::size_t(channels);
        for (int c = 0; c < channels; ++c) {
          decodeAdpcm(block + c * kAdpcmSubBlockBytes, decoded);
          for (int i = 0; i < kAdpcmFrames; ++i) frames[i * channels + c] = float(decoded[i]) / 32768.0f;
        }
      }
      return;
    }
  }
}

}  // namespace audiokit
