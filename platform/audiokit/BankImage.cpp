/*
 * Parses a bank from memory into decoded samples: after the header check it reads the entry count,
 * checks that the table and each entry's data lie inside the bytes, and decodes each entry's whole
 * blocks to floats. Any refused entry refuses the whole bank, and find looks entries up by name.
 */
#include "audiokit/BankImage.h"

#include <algorithm>
#include <cstring>

#include "audiokit/BlockDecoder.h"
#include "audiokit/ByteReader.h"
#include "audiokit/FileHeader.h"
#include "audiokit/KitLog.h"

namespace audiokit {
namespace {

constexpr std::size_t kTableOffset = 72;
constexpr std::size_t kEntrySize = 72;
// The count lies 40 bytes into the bank record that starts right after the 16-byte header.
constexpr std::size_t kCountOffset = 16 + 40;

}  // namespace

std::shared_ptr<const BankImage> BankImage::read(const std::uint8_t* data, std::size_t size, const char* what) {
  if (!checkFileHeader(data, size, FileType::Bank, what)) return nullptr;
  if (size < kTableOffset) {
    kitLog("%s: bank record cut short", what);
    return nullptr;
  }
  const std::int32_t count = readS32(data + kCountOffset);
  // The product is taken in 64 bits so a huge count cannot wrap; e.g. 2 entries need 144 bytes
  // after offset 72.
  if (count < 0 || std::uint64_t(count) * kEntrySize > size - kTableOffset) {
    kitLog("%s: sample table of %d entries runs past the file", what, int(count));
    return nullptr;
  }
  auto bank = std::make_shared<BankImage>();
  bank->samples_.resize(std::size_t(count));
  // Data starts after the table and is walked in table order; each check below keeps dataOffset at
  // most size.
  std::uint64_t dataOffset = kTableOffset + std::uint64_t(count) * kEntrySize;
  for (std::int32_t i = 0; i < count; ++i) {
    const std::uint8_t* entry = data + kTableOffset + std::size_t(i) * kEntrySize;
    BankSample& sample = bank->samples_[std::size_t(i)];
    std::memcpy(sample.name, entry, sizeof sample.name);
    sample.named = std::memchr(sample.name, 0, sizeof sample.name) != nullptr;
    if (!readSampleInfo(entry + 32, sample.info, what)) return nullptr;
    const std::int32_t dataSize = readS32(entry + 60);
    if (dataSize < 0 || std::uint64_t(dataSize) > size - dataOffset) {
      kitLog("%s: data of sample %d runs past the file", what, int(i));
      return nullptr;
    }
    // E.g. 10 blocks declared, 24-byte blocks and 100 data bytes: 4 whole blocks decode, and
    // dataOffset still advances by the full 100.
    const std::size_t blocks =
        std::min<std::size_t>(std::size_t(sample.info.blocks), std::size_t(dataSize) / std::size_t(sample.info.bytesPerBlock));
    sample.frameCount = std::int64_t(blocks) * sample.info.framesPerBlock;
    sample.frames.resize(std::size_t(sample.frameCount) * std::size_t(sample.info.channels));
    decodeBlocks(sample.info, data + dataOffset, blocks, sample.frames.data());
    dataOffset += std::uint64_t(dataSize);
  }
  return bank;
}

const BankSample* BankImage::find(const char* name) const {
  if (!name) return nullptr;
  const std::size_t length = std::strlen(name);
  if (length >= 32) return nullptr;
  for (const BankSample& sample : samples_) {
    // Comparing length + 1 bytes includes the terminator, so a longer stored name does not match
    // on a shared prefix.
    if (sample.named && std::memcmp(sample.name, name, length + 1) == 0) return &sample;
  }
  return nullptr;
}

}  // namespace audiokit
