/*
 * Builds the audio kit's bank and stream files in memory, with every field little-endian, from
 * Sound values whose samples are interleaved 16-bit frames. encodeData turns the samples into the
 * sound's data format, and describe writes the 28-byte description of that data. writeBank or
 * writeStream then lays out the header, descriptions and data in file order. ADPCM is encoded per
 * 36-frame sub-block by trying every predictor and starting step and keeping the one with the
 * least squared error. The put helpers patch fields of an already built file in place.
 */
#include "support/audio/SoundWriter.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <limits>

#include "audiokit/Adpcm.h"

namespace audiosupport {
namespace {

void append16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}

void append32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  append16(out, std::uint16_t(v));
  append16(out, std::uint16_t(v >> 16));
}

void appendHeader(std::vector<std::uint8_t>& out, std::uint32_t type) {
  // Every file starts with a 16-byte header: the tag, 1, the file type (1 for a bank, 0 for a
  // stream), then 2.
  out.insert(out.end(), {'c', 'k', 'm', 'k'});
  append32(out, 1);
  append32(out, type);
  append32(out, 2);
}

// Encodes with a fixed predictor and starting step; returns the squared error and fills `out`.
double encodeWith(const std::int16_t* s, int predictor, int startStep, std::uint8_t* out) {
  const int c1 = audiokit::kAdpcmCoefficients[predictor][0];
  const int c2 = audiokit::kAdpcmCoefficients[predictor][1];
  // A sub-block is 24 bytes: the predictor, the 16-bit start step and the first two samples as
  // they are, then 34 four-bit codes packed into 17 bytes.
  std::memset(out, 0, 24);
  out[0] = std::uint8_t(predictor);
  out[1] = std::uint8_t(startStep);
  out[2] = std::uint8_t(startStep >> 8);
  out[3] = std::uint8_t(s[0]);
  out[4] = std::uint8_t(std::uint16_t(s[0]) >> 8);
  out[5] = std::uint8_t(s[1]);
  out[6] = std::uint8_t(std::uint16_t(s[1]) >> 8);
  int older = s[0];
  int newer = s[1];
  std::int16_t step = std::int16_t(startStep);
  double error = 0.0;
  for (int i = 0; i < 34; ++i) {
    // The prediction comes from the two previous decoded samples, with coefficients in 1/256
    // units.
    const int prediction = (c1 * newer + c2 * older) / 256;
    const double wanted = double(s[2 + i] - prediction) / double(step);
    // Rounds half away from zero and clamps to the signed 4-bit range; a difference of 100 at step
    // 16 gives 6.25, which becomes 6.
    const int code = std::clamp(int(wanted < 0 ? wanted - 0.5 : wanted + 0.5), -8, 7);
    const int sample = std::clamp(prediction + code * step, -32768, 32767);
    const int nibble = code & 0x0F;
    // Even-numbered codes go in the low nibble and odd-numbered ones in the high nibble of the
    // same byte.
    out[7 + i / 2] |= std::uint8_t(i % 2 == 0 ? nibble : nibble << 4);
    // The step scales by the code's factor in 1/256 units and is floored at 16; the decoded
    // sample, not the input, feeds the next prediction.
    step = std::int16_t((audiokit::kAdpcmAdaptation[nibble] * step) / 256);
    if (step < 16) step = 16;
    older = newer;
    newer = sample;
    const double d = double(sample - s[2 + i]);
    error += d * d;
  }
  return error;
}

}  // namespace

void encodeAdpcmSubBlock(const std::int16_t* samples, std::uint8_t* out, int predictor) {
  double best = std::numeric_limits<double>::infinity();
  std::uint8_t trial[24];
  // Predictors 0 to 6, each with ten start steps (16, 32, ..., 8192); a non-negative predictor
  // limits the search to that one.
  for (int p = 0; p < 7; ++p) {
    if (predictor >= 0 && p != predictor) continue;
    for (int step = 16; step <= 8192; step *= 2) {
      const double error = encodeWith(samples, p, step, trial);
      // Strict less-than keeps the earliest of equal results, and the first trial always beats
      // infinity, so out is always written.
      if (error < best) {
        best = error;
        std::memcpy(out, trial, sizeof trial);
      }
    }
  }
}

Sound constantSound(const std::string& name, std::int16_t level, int frames, int channels, Format format) {
  Sound sound;
  sound.name = name;
  sound.format = format;
  sound.channels = channels;
  // frames * channels copies of level, so every channel is constant.
  sound.samples.assign(std::size_t(frames) * std::size_t(channels), level);
  return sound;
}

std::vector<std::uint8_t> encodeData(const Sound& sound) {
  std::vector<std::uint8_t> out;
  const std::size_t channels = std::size_t(sound.channels);
  const std::size_t frames = sound.samples.size() / channels;
  switch (sound.format) {
    case Format::Pcm16:
      for (std::int16_t s : sound.samples) append16(out, std::uint16_t(s));
      break;
    case Format::Pcm8:
      // 8-bit PCM keeps only the high byte of each sample.
      for (std::int16_t s : sound.samples) out.push_back(std::uint8_t(std::uint16_t(s) >> 8));
      break;
    case Format::Float:
      for (std::int16_t s : sound.samples) {
        const float f = float(s) / 32768.0f;
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        append32(out, bits);
      }
      break;
    case Format::Adpcm: {
      // The block count rounds up: 800 frames give 23 blocks, the last padded by repeating the
      // final frame. With no frames the loop does not run.
      const std::size_t blocks = (frames + 35) / 36;
      std::int16_t channel[36];
      for (std::size_t b = 0; b < blocks; ++b) {
        // Within a block, each channel gets its own 24-byte sub-block, channel 0 first.
        for (std::size_t c = 0; c < channels; ++c) {
          for (std::size_t i = 0; i < 36; ++i) {
            const std::size_t frame = std::min(b * 36 + i, frames - 1);
            channel[i] = frames ? sound.samples[frame * channels + c] : 0;
          }
          std::uint8_t sub[24];
          encodeAdpcmSubBlock(channel, sub);
          out.insert(out.end(), sub, sub + 24);
        }
      }
      break;
    }
  }
  return out;
}

std::vector<std::uint8_t> describe(const Sound& sound, std::size_t dataBytes) {
  // Indexed by the Format value, so this order must match the enum's.
  const int sampleBytes[] = {2, 1, 24, 4};
  const int bytesPerBlock = sampleBytes[int(sound.format)] * sound.channels;
  const int framesPerBlock = sound.format == Format::Adpcm ? 36 : 1;
  std::vector<std::uint8_t> out;
  out.push_back(std::uint8_t(sound.format));
  out.push_back(std::uint8_t(sound.channels));
  append16(out, std::uint16_t(sound.rate));
  // Block count from the data size: stereo ADPCM of 48000 frames fills 1334 blocks of 48 bytes,
  // 64032 bytes in all, giving 1334.
  append32(out, std::uint32_t(dataBytes / std::size_t(bytesPerBlock)));
  append16(out, std::uint16_t(bytesPerBlock));
  append16(out, std::uint16_t(framesPerBlock));
  append16(out, sound.volume);
  append16(out, std::uint16_t(sound.pan));
  append32(out, sound.loopStart);
  append32(out, sound.loopEnd);
  append16(out, std::uint16_t(sound.loopCount));
  append16(out, 0);
  return out;
}

BankFile writeBank(const std::vector<Sound>& sounds, const std::string& bankName) {
  BankFile file;
  std::vector<std::uint8_t>& out = file.bytes;
  appendHeader(out, 1);
  char name[32] = {};
  // Names are cut to 31 characters, so the 32-byte field always ends in a zero.
  std::strncpy(name, bankName.c_str(), 31);
  out.insert(out.end(), name, name + 32);
  // Zero fields around the sound count bring the bank head to 72 bytes.
  out.resize(out.size() + 8);
  append32(out, std::uint32_t(sounds.size()));
  out.resize(out.size() + 12);
  std::vector<std::vector<std::uint8_t>> data;
  // All data is encoded first, since each description needs its data size.
  for (const Sound& sound : sounds) data.push_back(encodeData(sound));
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    // Entries are 72 bytes each, starting at offset 72, so three sounds put entries at 72, 144 and
    // 216 and the data from 288.
    file.entries.push_back(out.size());
    char entryName[32] = {};
    std::strncpy(entryName, sounds[i].name.c_str(), 31);
    out.insert(out.end(), entryName, entryName + 32);
    const std::vector<std::uint8_t> description = describe(sounds[i], data[i].size());
    out.insert(out.end(), description.begin(), description.end());
    append32(out, std::uint32_t(data[i].size()));
    out.resize(out.size() + 8);
  }
  for (const std::vector<std::uint8_t>& d : data) {
    file.data.push_back(out.size());
    out.insert(out.end(), d.begin(), d.end());
  }
  return file;
}

StreamFile writeStream(const Sound& sound) {
  StreamFile file;
  // A stream has no name or entry table: header, one description, then the data.
  appendHeader(file.bytes, 0);
  const std::vector<std::uint8_t> data = encodeData(sound);
  const std::vector<std::uint8_t> description = describe(sound, data.size());
  file.bytes.insert(file.bytes.end(), description.begin(), description.end());
  file.bytes.insert(file.bytes.end(), data.begin(), data.end());
  return file;
}

BankFile constantBank(const std::vector<std::pair<std::string, std::int16_t>>& levels, int frames) {
  std::vector<Sound> sounds;
  for (const auto& [name, level] : levels) sounds.push_back(constantSound(name, level, frames));
  return writeBank(sounds);
}

void saveFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // Writes through a temporary stream; a failure to open or write is not reported.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Overwrites two bytes starting at at, which must lie within bytes, since nothing checks the
// bounds.
void putU16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t v) {
  bytes[at] = std::uint8_t(v);
  bytes[at + 1] = std::uint8_t(v >> 8);
}

void putU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
  putU16(bytes, at, std::uint16_t(v));
  putU16(bytes, at + 2, std::uint16_t(v >> 16));
}

}  // namespace audiosupport
