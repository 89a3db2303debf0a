#pragma once

#include <cstddef>
#include <cstdint>

namespace audiokit {

enum class SampleFormat : std::uint8_t { Pcm16 = 0, Pcm8 = 1, Adpcm = 2, Float = 3 };

constexpr std::size_t kSampleInfoSize = 28;
constexpr std::uint32_t kLoopToEnd = 0xFFFFFFFFu;

// A sound's description, as stored in bank entries and stream files.
struct SampleInfo {
  SampleFormat format = SampleFormat::Pcm16;
  int channels = 1;
  int rate = 0;
  std::int32_t blocks = 0;
  int bytesPerBlock = 0;
  int framesPerBlock = 0;
  float volume = 1.0f;  // 0..1
  float pan = 0.0f;     // -1..1
  std::uint32_t loopStart = 0;
  std::uint32_t loopEnd = kLoopToEnd;
  int loopCount = 0;
};

// Reads and checks 28 bytes: a known format, 1 or 2 channels, a rate above 0, a block count of at
// least 0, and bytes and frames per block that match the format. Logs why a description is refused.
bool readSampleInfo(const std::uint8_t* data, SampleInfo& info, const char* what);

}  // namespace audiokit
