// ADPCM decoding: hand-worked sub-blocks for each rule, then a cross-check against libsndfile's
// Microsoft ADPCM decoder on the same blocks laid out in Microsoft order.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "support/audio/SoundWriter.h"
#include "audiokit/Adpcm.h"
#include "audiokit/BlockDecoder.h"

using namespace audiosupport;

namespace {

using SubBlock = std::array<std::uint8_t, 24>;

// A sub-block from its header and code bytes (the rest of the codes are 0).
SubBlock subBlock(int predictor, std::int16_t step, std::int16_t older, std::int16_t newer,
                  std::vector<std::uint8_t> codes = {}) {
  SubBlock b{};
  b[0] = std::uint8_t(predictor);
  std::memcpy(&b[1], &step, 2);
  std::memcpy(&b[3], &older, 2);
  std::memcpy(&b[5], &newer, 2);
  std::copy(codes.begin(), codes.end(), b.begin() + 7);
  return b;
}

std::vector<int> decode(const SubBlock& b, std::size_t count) {
  std::int16_t out[audiokit::kAdpcmFrames];
  audiokit::decodeAdpcm(b.data(), out);
  return std::vector<int>(out, out + count);
}

struct HandCase {
  const char* what;
  SubBlock block;
  std::vector<int> first;
};

}  // namespace

TEST(AdpcmTest, HandWorkedBlocks) {
  const HandCase cases[] = {
      // (192 * -3 + 64 * 0) / 256 = -2.25 -> -2, not -3; then (192 * -2 + 64 * -3) / 256 = -2.25 -> -2.
      {"negative prediction truncates toward zero", subBlock(3, 16, 0, -3), {0, -3, -2, -2, -2}},
      // Predictor 2 predicts 0, so each sample is code * step. 230 * 20 / 256 = 17; 230 * 17 / 256 = 15 -> 16.
      {"step floor at 16", subBlock(2, 20, 0, 0, {0x11, 0x11}), {0, 0, 20, 17, 16, 16}},
      {"header step used as stored", subBlock(2, 5, 0, 0, {0x11}), {0, 0, 5, 16}},
      // Low nibble first: code 1 then code 2.
      {"low nibble first", subBlock(2, 16, 0, 0, {0x21}), {0, 0, 16, 32}},
      // Code 8 is -8: -8 * 16000 clamps to -32768; 768 * 16000 / 256 = 48000 wraps to -17536 -> 16.
      {"step wrap and clamp down", subBlock(2, 16000, 0, 0, {0x88}), {0, 0, -32768, -128}},
      {"clamp up", subBlock(0, 8000, 30000, 30000, {0x07}), {30000, 30000, 32767, 32767}},
      {"predictor 0", subBlock(0, 16, 1000, 2000), {1000, 2000, 2000}},
      {"predictor 1", subBlock(1, 16, 1000, 2000), {1000, 2000, 3000}},
      {"predictor 2", subBlock(2, 16, 1000, 2000), {1000, 2000, 0}},
      {"predictor 3", subBlock(3, 16, 1000, 2000), {1000, 2000, 1750}},
      {"predictor 4", subBlock(4, 16, 1000, 2000), {1000, 2000, 1875}},
      {"predictor 5", subBlock(5, 16, 1000, 2000), {1000, 2000, 2781}},
      {"predictor 6", subBlock(6, 16, 1000, 2000), {1000, 2000, 2156}},
      {"predictor 7 is silence", subBlock(7, 16, 1000, 2000, {0x77}), {0, 0, 0, 0}},
  };
  for (const HandCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(decode(c.block, c.first.size()), c.first);
  }
}

TEST(AdpcmTest, StereoBlockInterleavesItsTwoSubBlocks) {
  const SubBlock left = subBlock(2, 16, 11, 12, {0x21});
  const SubBlock right = subBlock(0, 16, -5, -6);
  std::vector<std::uint8_t> block(left.begin(), left.end());
  block.insert(block.end(), right.begin(), right.end());
  audiokit::SampleInfo stereo;
  stereo.format = audiokit::SampleFormat::Adpcm;
  stereo.channels = 2;
  stereo.bytesPerBlock = 48;
  stereo.framesPerBlock = 36;
  std::vector<float> frames(72);
  audiokit::decodeBlocks(stereo, block.data(), 1, frames.data());
  std::vector<int> firstFrames;
  for (int i = 0; i < 8; ++i) firstFrames.push_back(int(std::lround(frames[std::size_t(i)] * 32768.0f)));
  EXPECT_EQ(firstFrames, (std::vector<int>{11, -5, 12, -6, 16, -6, 32, -6}));
}

namespace {

// The blocks in Microsoft order inside a WAV file: per channel the predictors, then the steps, then the
// newer and then the older history samples; the codes interleaved by channel, high nibble first.
std::vector<std::uint8_t> microsoftWav(const std::vector<std::uint8_t>& blocks, int channels) {
  const std::size_t blockBytes = 24 * std::size_t(channels);
  std::vector<std::uint8_t> data;
  for (std::size_t at = 0; at < blocks.size(); at += blockBytes) {
    const std::uint8_t* b = &blocks[at];
    auto sub = [&](int c) { return b + 24 * c; };
    for (int c = 0; c < channels; ++c) data.push_back(sub(c)[0]);
    for (int field : {1, 5, 3}) {
      for (int c = 0; c < channels; ++c) data.insert(data.end(), sub(c) + field, sub(c) + field + 2);
    }
    std::vector<std::uint8_t> nibbles;
    for (int i = 0; i < 34; ++i) {
      for (int c = 0; c < channels; ++c) {
        const std::uint8_t byte = sub(c)[7 + i / 2];
        nibbles.push_back(i % 2 == 0 ? byte & 0x0F : byte >> 4);
      }
    }
    for (std::size_t n = 0; n < nibbles.size(); n += 2) data.push_back(std::uint8_t(nibbles[n] << 4 | nibbles[n + 1]));
  }
  std::vector<std::uint8_t> wav;
  auto u16 = [&](std::uint16_t v) { wav.push_back(std::uint8_t(v)); wav.push_back(std::uint8_t(v >> 8)); };
  auto u32 = [&](std::uint32_t v) { u16(std::uint16_t(v)); u16(std::uint16_t(v >> 16)); };
  auto tag = [&](const char* t) { wav.insert(wav.end(), t, t + 4); };
  tag("RIFF");
  u32(std::uint32_t(4 + 8 + 50 + 8 + data.size()));
  tag("WAVE");
  tag("fmt ");
  u32(50);
  u16(2);
  u16(std::uint16_t(channels));
  u32(48000);
  u32(std::uint32_t(48000 * blockBytes / 36));
  u16(std::uint16_t(blockBytes));
  u16(4);
  u16(32);
  u16(36);
  u16(7);
  for (const auto& pair : audiokit::kAdpcmCoefficients) {
    u16(std::uint16_t(pair[0]));
    u16(std::uint16_t(pair[1]));
  }
  tag("data");
  u32(std::uint32_t(data.size()));
  wav.insert(wav.end(), data.begin(), data.end());
  return wav;
}

// libsndfile's decoding of the blocks, as 16-bit samples, channels interleaved.
std::vector<int> referenceDecode(const std::vector<std::uint8_t>& blocks, int channels) {
  const std::vector<std::uint8_t> wav = microsoftWav(blocks, channels);
  std::FILE* file = std::tmpfile();
  std::fwrite(wav.data(), 1, wav.size(), file);
  std::fflush(file);
  std::rewind(file);
  SF_INFO info{};
  SNDFILE* sf = sf_open_fd(fileno(file), SFM_READ, &info, 0);
  EXPECT_TRUE(sf) << sf_strerror(nullptr);
  std::vector<int> out;
  if (sf) {
    std::vector<short> samples(std::size_t(info.frames) * std::size_t(info.channels));
    sf_read_short(sf, samples.data(), sf_count_t(samples.size()));
    sf_close(sf);
    out.assign(samples.begin(), samples.end());
  }
  std::fclose(file);
  return out;
}

std::vector<int> ourDecode(const std::vector<std::uint8_t>& blocks, int channels) {
  audiokit::SampleInfo info;
  info.format = audiokit::SampleFormat::Adpcm;
  info.channels = channels;
  info.bytesPerBlock = 24 * channels;
  info.framesPerBlock = 36;
  const std::size_t count = blocks.size() / std::size_t(info.bytesPerBlock);
  std::vector<float> frames(count * 36 * std::size_t(channels));
  audiokit::decodeBlocks(info, blocks.data(), count, frames.data());
  std::vector<int> out;
  for (float f : frames) out.push_back(int(std::lround(f * 32768.0f)));
  return out;
}

// How the reference rounds a negative prediction that is not a multiple of 256: -2 when it truncates
// toward zero as we do, -3 when it shifts (libsndfile 1.2 shifts).
int referenceRounding() {
  const SubBlock probe = subBlock(3, 16, 0, -3);
  const std::vector<int> reference = referenceDecode(std::vector<std::uint8_t>(probe.begin(), probe.end()), 1);
  return reference.size() == 36 ? reference[2] : 0;
}

}  // namespace

TEST(AdpcmTest, ReferenceDecoderRoundingIsKnown) {
  const int rounding = referenceRounding();
  EXPECT_TRUE(rounding == -2 || rounding == -3) << rounding;
}

// Blocks of every predictor, mono and stereo. When the reference shifts instead of truncating, the
// sound stays well above zero, so that no prediction is negative and the two rules agree.
TEST(AdpcmTest, MatchesTheMicrosoftDecoderOnEncodedSound) {
  const double offset = referenceRounding() == -2 ? 0.0 : 16000.0;
  for (int channels : {1, 2}) {
    SCOPED_TRACE(channels);
    Sound sound;
    sound.format = Format::Adpcm;
    sound.channels = channels;
    const int frames = 36 * 40;
    for (int i = 0; i < frames; ++i) {
      for (int c = 0; c < channels; ++c) {
        const double t = double(i) / 48000.0;
        const double v = offset + 6000.0 * std::sin(2 * M_PI * (220.0 + 110 * c) * t) +
                         3000.0 * std::sin(2 * M_PI * 3170.0 * t) + ((i * 7919 + c * 104729) % 2001 - 1000);
        sound.samples.push_back(std::int16_t(v));
      }
    }
    std::vector<std::uint8_t> blocks = encodeData(sound);
    // Every predictor, whatever the encoder would choose.
    std::int16_t channel[36];
    for (std::size_t b = 0; b < 40; ++b) {
      for (int c = 0; c < channels; ++c) {
        for (int i = 0; i < 36; ++i) channel[i] = sound.samples[(b * 36 + std::size_t(i)) * std::size_t(channels) + std::size_t(c)];
        encodeAdpcmSubBlock(channel, &blocks[(b * std::size_t(channels) + std::size_t(c)) * 24], int(b % 7));
      }
    }
    const std::vector<int> ours = ourDecode(blocks, channels);
    ASSERT_EQ(ours, referenceDecode(blocks, channels));
    // And the encoder stays near its input, so the blocks exercise real decoding.
    double worst = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) worst = std::max(worst, std::abs(double(ours[i] - sound.samples[i])));
    EXPECT_LT(worst, 8000.0);
  }
}
