/*
 * Reads a stream file block by block in playing order. open checks the header and description and
 * derives the block and frame counts from the file's size. read copies decoded frames out and
 * takes loop jumps, and loadBlock keeps the one block decoded last. rewind resets the position and
 * the loop count but keeps that block, since the block depends only on its index.
 */
#include "audiokit/StreamReader.h"

#include <algorithm>
#include <cstring>

#include "audiokit/BlockDecoder.h"
#include "audiokit/FileHeader.h"
#include "audiokit/KitLog.h"
#include "audiokit/LoopRegion.h"

namespace audiokit {
namespace {

// Bytes from the stream's start to its first block: the file header plus the 28-byte description.
constexpr long kDataOffset = long(kFileHeaderSize + kSampleInfoSize);

}  // namespace

std::unique_ptr<StreamReader> StreamReader::open(std::FILE* file, long offset, long length, const char* what) {
  if (std::fseek(file, 0, SEEK_END) != 0) {
    std::fclose(file);
    return nullptr;
  }
  const long fileSize = std::ftell(file);
  long size = fileSize - offset;
  // For example, a 10000-byte file at offset 2000 gives 8000 bytes; a length of 5000 cuts this to
  // 5000.
  if (length > 0) size = std::min(size, length);
  std::uint8_t head[kDataOffset];
  if (offset < 0 || size < kDataOffset || std::fseek(file, offset, SEEK_SET) != 0 ||
      std::fread(head, 1, sizeof head, file) != sizeof head) {
    kitLog("%s: stream header cut short", what);
    std::fclose(file);
    return nullptr;
  }
  // From here on the reader owns the file, so a refused header closes it through the destructor.
  std::unique_ptr<StreamReader> reader(new StreamReader());
  reader->file_ = file;
  if (!checkFileHeader(head, sizeof head, FileType::Stream, what) ||
      !readSampleInfo(head + kFileHeaderSize, reader->info_, what)) {
    return nullptr;
  }
  const SampleInfo& info = reader->info_;
  reader->dataStart_ = offset + kDataOffset;
  // readSampleInfo leaves bytesPerBlock at 1 or more here. A partial block at the end is dropped:
  // 102 data bytes in 4-byte blocks give 25 blocks.
  reader->blocks_ = (size - kDataOffset) / info.bytesPerBlock;
  reader->frameCount_ = reader->blocks_ * info.framesPerBlock;
  const LoopRegion region = LoopRegion::of(info, reader->frameCount_);
  reader->loops_ = region.valid;
  reader->loopStart_ = region.start;
  reader->loopEnd_ = region.end;
  reader->blockBytes_.resize(std::size_t(info.bytesPerBlock));
  reader->blockFrames_.resize(std::size_t(info.framesPerBlock) * std::size_t(info.channels));
  reader->rewind();
  return reader;
}

StreamReader::~StreamReader() {
  if (file_) std::fclose(file_);
}

void StreamReader::rewind() {
  cursor_ = 0;
  loopsLeft_ = info_.loopCount;
  atEnd_ = frameCount_ == 0;
  waitsAtLoopEnd_ = false;
}

bool StreamReader::loadBlock(std::int64_t block) {
  // Consecutive reads within one block fetch and decode it only once.
  if (block == loadedBlock_) return true;
  const long at = dataStart_ + long(block) * info_.bytesPerBlock;
  if (std::fseek(file_, at, SEEK_SET) != 0 ||
      std::fread(blockBytes_.data(), 1, blockBytes_.size(), file_) != blockBytes_.size()) {
    return false;
  }
  decodeBlocks(info_, blockBytes_.data(), 1, blockFrames_.data());
  loadedBlock_ = block;
  return true;
}

int StreamReader::read(float* out, int maxFrames, bool mayLoop) {
  const int channels = info_.channels;
  int written = 0;
  waitsAtLoopEnd_ = false;
  while (written < maxFrames && !atEnd_) {
    // Take a loop of 100..200 with a count of 1. At 200 the cursor jumps to 100 and the count
    // drops to 0. The next time it reaches 200, it falls through and plays on to the end. A
    // negative count never decreases, so that loop has no end.
    if (loops_ && cursor_ == loopEnd_) {
      // The loop count may still change before the sound starts: decide once it plays.
      if (!mayLoop) {
        waitsAtLoopEnd_ = true;
        break;
      }
      if (loopsLeft_ != 0) {
        cursor_ = loopStart_;
        if (loopsLeft_ > 0) --loopsLeft_;
        continue;
      }
    }
    // At the loop end with no loops left, the cursor equals loopEnd_, so the limit becomes the
    // sound's end.
    const bool beforeLoopEnd = loops_ && cursor_ < loopEnd_;
    const std::int64_t limit = beforeLoopEnd ? loopEnd_ : frameCount_;
    if (cursor_ >= limit) {
      atEnd_ = true;
      break;
    }
    const std::int64_t block = cursor_ / info_.framesPerBlock;
    if (!loadBlock(block)) {
      kitLog("stream: read failed at block %lld", static_cast<long long>(block));
      atEnd_ = true;
      break;
    }
    // With 36 frames per block and the cursor at 40, this is block 1, 4 frames in, with at most 32
    // frames left to the block's end.
    const std::int64_t inBlock = cursor_ - block * info_.framesPerBlock;
    const std::int64_t blockEnd = std::min<std::int64_t>((block + 1) * info_.framesPerBlock, limit);
    const int n = int(std::min<std::int64_t>(blockEnd - cursor_, maxFrames - written));
    std::memcpy(out + std::size_t(written) * channels, blockFrames_.data() + inBlock * channels,
                std::size_t(n) * channels * sizeof(float));
    written += n;
    cursor_ += n;
  }
  return written;
}

}  // namespace audiokit
