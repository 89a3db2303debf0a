// Reading banks and streams: which files are refused, what a bank finds, and that no damage to a
// written file makes a reader look outside it.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "support/audio/SoundWriter.h"
#include "audiokit/BankImage.h"
#include "audiokit/StreamReader.h"

using namespace audiosupport;

namespace {

std::shared_ptr<const audiokit::BankImage> readBank(const std::vector<std::uint8_t>& bytes) {
  // An exact-size copy, so that the sanitizer sees where the file ends.
  const std::vector<std::uint8_t> copy(bytes);
  return audiokit::BankImage::read(copy.data(), copy.size(), "test bank");
}

// Writes nothing for empty input, so a zero-byte file is still handed to the reader; a null result
// counts as a refused stream.
std::unique_ptr<audiokit::StreamReader> openStream(const std::vector<std::uint8_t>& bytes) {
  std::FILE* file = std::tmpfile();
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
  return audiokit::StreamReader::open(file, 0, 0, "test stream");
}

// Everything the stream gives, in playing order.
std::vector<float> drain(audiokit::StreamReader& reader) {
  // At most 100 reads of 1000 frames each, so a reader that never reports its end cannot hang the
  // test. Passing true lets a read go on past a loop end; with false the waiting test shows it
  // stops there.
  std::vector<float> all;
  std::vector<float> chunk(1000 * std::size_t(reader.info().channels));
  for (int guard = 0; guard < 100 && !reader.atEnd(); ++guard) {
    const int n = reader.read(chunk.data(), 1000, true);
    // `read` returns frames, so `n` frames are `n * channels` floats of the interleaved chunk.
    all.insert(all.end(), chunk.begin(), chunk.begin() + n * reader.info().channels);
  }
  return all;
}

// 100 frames at level 1000 in the default format, mono. It is the undamaged baseline that the
// fault tests start from.
Sound twoLevelSound() { return constantSound("Tap", 1000, 100); }

struct Fault {
  const char* what;
  std::function<void(std::vector<std::uint8_t>&, std::size_t info)> damage;
};

// Header and description faults; `info` is where the (first) description starts.
const std::vector<Fault>& faults() {
  // Built once on first use. Each entry overwrites a single header or description field of an
  // otherwise good file.
  static const std::vector<Fault> table = {
      {"marker", [](auto& b, std::size_t) { b[3] = 'K'; }},
      {"target bit 0 clear", [](auto& b, std::size_t) { putU32(b, 4, 2); }},
      {"version 3", [](auto& b, std::size_t) { putU32(b, 12, 3); }},
      {"version 1", [](auto& b, std::size_t) { putU32(b, 12, 1); }},
      {"sample format 4", [](auto& b, std::size_t i) { b[i + info::kFormat] = 4; }},
      {"0 channels", [](auto& b, std::size_t i) { b[i + info::kChannels] = 0; }},
      {"3 channels", [](auto& b, std::size_t i) { b[i + info::kChannels] = 3; }},
      {"rate 0", [](auto& b, std::size_t i) { putU16(b, i + info::kRate, 0); }},
      {"negative block count", [](auto& b, std::size_t i) { putU32(b, i + info::kBlocks, 0xFFFFFFFFu); }},
      {"bytes per block of another format", [](auto& b, std::size_t i) { putU16(b, i + info::kBytesPerBlock, 4); }},
      {"bytes per block 0", [](auto& b, std::size_t i) { putU16(b, i + info::kBytesPerBlock, 0); }},
      {"frames per block 36 for PCM", [](auto& b, std::size_t i) { putU16(b, i + info::kFramesPerBlock, 36); }},
      {"frames per block 0", [](auto& b, std::size_t i) { putU16(b, i + info::kFramesPerBlock, 0); }},
  };
  return table;
}

}  // namespace

TEST(AudioFileTest, WrittenFilesRead) {
  const BankFile bank = writeBank({twoLevelSound(), constantSound("Wipe", -2000, 72, 2, Format::Adpcm)});
  auto image = readBank(bank.bytes);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->samples().size(), 2u);
  const audiokit::BankSample* wipe = image->find("Wipe");
  ASSERT_TRUE(wipe);
  EXPECT_EQ(wipe->frameCount, 72);
  EXPECT_EQ(wipe->info.channels, 2);
  // Frames are interleaved by channel, so `71 * 2 + 1` is the second channel of the last of 72
  // frames.
  EXPECT_FLOAT_EQ(wipe->frames[71 * 2 + 1] * 32768.0f, -2000.0f);

  auto stream = openStream(writeStream(constantSound("Song", 500, 90, 1, Format::Adpcm)).bytes);
  ASSERT_TRUE(stream);
  // The 90 written frames are filled out to whole ADPCM blocks of 36 frames: 3 * 36 = 108.
  EXPECT_EQ(stream->frameCount(), 108);  // three whole blocks
}

TEST(AudioFileTest, HeaderAndDescriptionFaultsRefuseTheFile) {
  for (const Fault& fault : faults()) {
    SCOPED_TRACE(fault.what);
    // A fresh bank and stream are written each round, so faults never add up. The bank is damaged
    // at its first description, entries[0] + 32, and the stream at its single description.
    BankFile bank = writeBank({twoLevelSound()});
    fault.damage(bank.bytes, bank.entries[0] + 32);
    EXPECT_FALSE(readBank(bank.bytes));
    StreamFile stream = writeStream(twoLevelSound());
    fault.damage(stream.bytes, StreamFile::kInfo);
    EXPECT_FALSE(openStream(stream.bytes));
  }
}

TEST(AudioFileTest, FileTypeMustMatchTheReader) {
  BankFile bank = writeBank({twoLevelSound()});
  // The word at offset 8 is overwritten with a value that each reader must refuse.
  putU32(bank.bytes, 8, 0);
  EXPECT_FALSE(readBank(bank.bytes));
  StreamFile stream = writeStream(twoLevelSound());
  putU32(stream.bytes, 8, 1);
  EXPECT_FALSE(openStream(stream.bytes));
}

TEST(AudioFileTest, TableAndDataPastTheFileRefuseTheBank) {
  BankFile tooMany = writeBank({twoLevelSound()});
  // A count of 2 with one written entry puts the second table entry past the end of the file;
  // 0x80000000 below reads as negative when taken as signed.
  putU32(tooMany.bytes, BankFile::kCount, 2);
  EXPECT_FALSE(readBank(tooMany.bytes));

  BankFile negative = writeBank({twoLevelSound()});
  putU32(negative.bytes, BankFile::kCount, 0x80000000u);
  EXPECT_FALSE(readBank(negative.bytes));

  BankFile longData = writeBank({twoLevelSound()});
  // One byte more than the 200 bytes of 100 mono frames at the 2 bytes a frame seen below.
  putU32(longData.bytes, longData.entries[0] + 60, 201);
  EXPECT_FALSE(readBank(longData.bytes));

  BankFile negativeData = writeBank({twoLevelSound()});
  putU32(negativeData.bytes, negativeData.entries[0] + 60, 0xFFFFFFF0u);
  EXPECT_FALSE(readBank(negativeData.bytes));
}

// An empty bank is still a valid file, and lookups in it, including the empty name, give null.
TEST(AudioFileTest, ZeroSampleBankLoadsAndFindsNothing) {
  auto image = readBank(writeBank({}).bytes);
  ASSERT_TRUE(image);
  EXPECT_TRUE(image->samples().empty());
  EXPECT_EQ(image->find("Tap"), nullptr);
  EXPECT_EQ(image->find(""), nullptr);
}

// The first "Tap" (level 100) wins over the later one (level 300), "tap" is a separate name, and
// no prefix or case variant matches.
TEST(AudioFileTest, NamesMatchByteForByteFirstEntryWins) {
  BankFile bank = writeBank({constantSound("Tap", 100, 4), constantSound("tap", 200, 4), constantSound("Tap", 300, 4),
                             constantSound("Long", 400, 4)});
  // The fourth name fills all 32 bytes: it matches nothing.
  for (std::size_t i = 0; i < 32; ++i) bank.bytes[bank.entries[3] + i] = 'L';
  auto image = readBank(bank.bytes);
  ASSERT_TRUE(image);
  ASSERT_TRUE(image->find("Tap"));
  EXPECT_FLOAT_EQ(image->find("Tap")->frames[0] * 32768.0f, 100.0f);
  EXPECT_FLOAT_EQ(image->find("tap")->frames[0] * 32768.0f, 200.0f);
  EXPECT_EQ(image->find("TAP"), nullptr);
  EXPECT_EQ(image->find("Ta"), nullptr);
  // A name that fills all 32 bytes has no terminator, so it matches neither 32 nor 31 'L's; a null
  // name also gives null.
  EXPECT_EQ(image->find(std::string(32, 'L').c_str()), nullptr);
  EXPECT_EQ(image->find(std::string(31, 'L').c_str()), nullptr);
  EXPECT_EQ(image->find(nullptr), nullptr);
}

TEST(AudioFileTest, BlocksBeyondTheDataSizeAreNotPlayed) {
  BankFile bank = writeBank({constantSound("Tap", 100, 10)});
  // The frame count is the smaller of the blocks and the data: 1000 blocks over 20 bytes give 10
  // frames, and 4 blocks give 4, one frame to a block here.
  putU32(bank.bytes, bank.entries[0] + 32 + info::kBlocks, 1000);  // claims more blocks than its 20 bytes
  auto image = readBank(bank.bytes);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->find("Tap")->frameCount, 10);

  BankFile fewer = writeBank({constantSound("Tap", 100, 10)});
  putU32(fewer.bytes, fewer.entries[0] + 32 + info::kBlocks, 4);  // its blocks count for less than its data
  EXPECT_EQ(readBank(fewer.bytes)->find("Tap")->frameCount, 4);
}

TEST(AudioFileTest, StreamBlockCountComesFromTheFileSize) {
  StreamFile stream = writeStream(constantSound("Song", 700, 50));
  // The block count word is set to 3, yet the reader still gives 50 frames, so for streams the
  // file size decides.
  putU32(stream.bytes, StreamFile::kInfo + info::kBlocks, 3);
  stream.bytes.push_back(0);  // half a block at the end is not read
  auto reader = openStream(stream.bytes);
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->frameCount(), 50);
  EXPECT_EQ(drain(*reader).size(), 50u);
}

TEST(AudioFileTest, EveryFormatDecodesToTheSameLevels) {
  for (Format format : {Format::Pcm16, Format::Pcm8, Format::Adpcm, Format::Float}) {
    SCOPED_TRACE(int(format));
    // 36 stereo frames of one level, which is a whole ADPCM block, must come back exactly at -4096
    // from every format.
    auto image = readBank(writeBank({constantSound("Level", -4096, 36, 2, format)}).bytes);
    ASSERT_TRUE(image);
    for (float f : image->find("Level")->frames) ASSERT_FLOAT_EQ(f * 32768.0f, -4096.0f);
  }
}

TEST(AudioFileTest, FloatSamplesThatAreNotFiniteBecomeSilence) {
  BankFile bank = writeBank({constantSound("F", 1000, 3, 1, Format::Float)});
  // `bank.data[0]` is where the first sample's data starts; the first two floats are replaced and
  // the third keeps level 1000.
  putU32(bank.bytes, bank.data[0], 0x7FC00000u);      // NaN
  putU32(bank.bytes, bank.data[0] + 4, 0x7F800000u);  // +inf
  auto image = readBank(bank.bytes);
  const std::vector<float>& f = image->find("F")->frames;
  EXPECT_EQ(f[0], 0.0f);
  EXPECT_EQ(f[1], 0.0f);
  EXPECT_FLOAT_EQ(f[2] * 32768.0f, 1000.0f);
}

TEST(AudioFileTest, StreamLoopsAreTakenInReadingOrder) {
  Sound s = constantSound("Song", 0, 10);
  for (int i = 0; i < 10; ++i) s.samples[std::size_t(i)] = std::int16_t(i * 100);
  s.loopStart = 4;
  s.loopEnd = 7;
  s.loopCount = 2;
  auto reader = openStream(writeStream(s).bytes);
  const std::vector<float> all = drain(*reader);
  std::vector<int> levels;
  // Rounds to the nearest level, so float error in the decoded value cannot truncate 300 to 299.
  for (float f : all) levels.push_back(int(f * 32768.0f + (f < 0 ? -0.5f : 0.5f)));
  // Frames 4 to 6 play once, then twice more for loopCount 2, so loopEnd 7 is exclusive, and then
  // 7 to 9 follow: 16 frames in all.
  EXPECT_EQ(levels, (std::vector<int>{0, 100, 200, 300, 400, 500, 600, 400, 500, 600, 400, 500, 600, 700, 800, 900}));
}

TEST(AudioFileTest, StreamWaitsAtTheLoopEndUntilItMayLoop) {
  Sound s = constantSound("Song", 300, 10);
  s.loopEnd = 5;
  auto reader = openStream(writeStream(s).bytes);
  std::vector<float> out(100);
  // Without permission to loop, the read stops at loopEnd 5, and the next read gives nothing until
  // setLoopCount allows it.
  EXPECT_EQ(reader->read(out.data(), 100, false), 5);
  EXPECT_EQ(reader->read(out.data(), 100, false), 0);
  reader->setLoopCount(1);
  EXPECT_EQ(reader->read(out.data(), 100, true), 10);
  EXPECT_TRUE(reader->atEnd());
}

// Every cut of a written bank and stream, and every header, table and description word set to
// values that break it: each file loads or is refused, and the sanitizer sees no read outside it.
TEST(AudioFileTest, DamagedFilesNeverReadOutside) {
  // Three formats and both channel counts in one bank; the stream holds only the first sound.
  const std::vector<Sound> sounds = {constantSound("A", 100, 40, 2, Format::Adpcm), constantSound("B", 200, 5, 1, Format::Float),
                                     constantSound("C", 300, 7, 2, Format::Pcm8)};
  const BankFile bank = writeBank(sounds);
  const StreamFile stream = writeStream(sounds[0]);
  // Every shorter prefix of the bank must either be refused or load without "C", the last sound.
  for (std::size_t n = 0; n < bank.bytes.size(); ++n) {
    auto image = readBank(std::vector<std::uint8_t>(bank.bytes.begin(), bank.bytes.begin() + std::ptrdiff_t(n)));
    if (image) {
      EXPECT_EQ(image->find("C"), nullptr);
    }
  }
  for (std::size_t n = 0; n < stream.bytes.size(); ++n) {
    auto reader = openStream(std::vector<std::uint8_t>(stream.bytes.begin(), stream.bytes.begin() + std::ptrdiff_t(n)));
    if (reader) drain(*reader);
  }
  // Zero, small counts, the signed and unsigned extremes, and 36 and 48, which are the frames and
  // stereo bytes of an ADPCM block.
  const std::uint32_t values[] = {0, 1, 2, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu, 0xFFFF, 36, 48};
  const std::size_t lastWord = bank.data[0];
  // Steps of 2 also place words across field edges, and the loop stops before the first sample
  // data, so only the header, table and descriptions are damaged.
  for (std::size_t at = 0; at + 4 <= lastWord; at += 2) {
    for (std::uint32_t v : values) {
      std::vector<std::uint8_t> damaged = bank.bytes;
      putU32(damaged, at, v);
      if (auto image = readBank(damaged)) {
        for (const auto& sample : image->samples()) {
          // Whatever loads must keep its frame buffer exactly frameCount * channels long.
          ASSERT_EQ(sample.frames.size(), std::size_t(sample.frameCount) * std::size_t(sample.info.channels));
        }
      }
    }
  }
  // The same damage over the stream's bytes before its data; any stream that still opens is
  // drained to the end.
  for (std::size_t at = 0; at + 4 <= StreamFile::kData; at += 2) {
    for (std::uint32_t v : values) {
      std::vector<std::uint8_t> damaged = stream.bytes;
      putU32(damaged, at, v);
      if (auto reader = openStream(damaged)) drain(*reader);
    }
  }
}
