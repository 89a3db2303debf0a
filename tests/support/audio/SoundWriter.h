#pragma once

// Writes sound banks (.ckb) and streams (.cks) for tests and sample resources: the four sample formats,
// ADPCM through the encoder below, and the byte offsets of every record so that a test can damage one.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace audiosupport {

enum class Format : std::uint8_t { Pcm16 = 0, Pcm8 = 1, Adpcm = 2, Float = 3 };

// Where the fields of a 28-byte sample description sit.
namespace info {
constexpr std::size_t kFormat = 0, kChannels = 1, kRate = 2, kBlocks = 4, kBytesPerBlock = 8,
                      kFramesPerBlock = 10, kVolume = 12, kPan = 14, kLoopStart = 16, kLoopEnd = 20,
                      kLoopCount = 24;
}

// One sound: 16-bit samples, channels interleaved, and its description. Pcm8 keeps the high byte of
// each sample, Float writes sample / 32768, Adpcm encodes blocks of 36 frames (the last one padded with
// the last frame).
struct Sound {
  std::string name;
  Format format = Format::Pcm16;
  int channels = 1;
  int rate = 48000;
  std::vector<std::int16_t> samples;
  std::uint16_t volume = 65535;
  std::int16_t pan = 0;
  std::uint32_t loopStart = 0;
  std::uint32_t loopEnd = 0xFFFFFFFFu;
  std::int16_t loopCount = 0;
};

// `frames` frames holding `level` on every channel: a captured mix then tells which sound played.
Sound constantSound(const std::string& name, std::int16_t level, int frames, int channels = 1,
                    Format format = Format::Pcm16);

struct BankFile {
  std::vector<std::uint8_t> bytes;
  static constexpr std::size_t kRecord = 16;      // the bank record
  static constexpr std::size_t kCount = 16 + 40;  // its sample count
  std::vector<std::size_t> entries;               // each table entry (name at +0, description at +32, size at +60)
  std::vector<std::size_t> data;                  // each sample's data
};

struct StreamFile {
  std::vector<std::uint8_t> bytes;
  static constexpr std::size_t kInfo = 16;
  static constexpr std::size_t kData = 44;
};

BankFile writeBank(const std::vector<Sound>& sounds, const std::string& bankName = "Bank");
StreamFile writeStream(const Sound& sound);
// A bank of constant-level mono sounds, one level per name.
BankFile constantBank(const std::vector<std::pair<std::string, std::int16_t>>& levels, int frames);

// The sound's blocks, as both files store them.
std::vector<std::uint8_t> encodeData(const Sound& sound);
// The 28-byte description of `sound` for `dataBytes` bytes of data.
std::vector<std::uint8_t> describe(const Sound& sound, std::size_t dataBytes);

// One 24-byte ADPCM sub-block for 36 samples of one channel: the predictor and starting step that
// decode closest to them, or the given predictor (0..6).
void encodeAdpcmSubBlock(const std::int16_t* samples, std::uint8_t* out, int predictor = -1);

void saveFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Little-endian stores into a written file.
void putU16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t v);
void putU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v);

}  // namespace audiosupport
