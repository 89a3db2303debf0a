/*
 * Validates the header once in the constructor and keeps the readable limit. readU32, readByte,
 * string and list go through fits, which checks offset plus width against that limit in 64-bit
 * arithmetic. Nested images take the same bound.
 */
#include "talavm/VMImage.h"

#include <algorithm>
#include <cstring>

namespace talavm {

VMImage::VMImage(const uint8_t* bytes, uint64_t length) : bytes_(bytes) {
  if (bytes == nullptr || length < kHeaderSize) return;
  const uint32_t magic = u32At(0);
  const uint16_t mark = static_cast<uint16_t>(bytes[4] | bytes[5] << 8);
  totalSize_ = u32At(8);
  if (magic != kMagic || mark != kMark || bytes[6] != kVersion || bytes[7] != 0 || totalSize_ < kHeaderSize) {
    return;
  }
  // A header claiming more bytes than were passed is cut to the real length. The limit is at least
  // 16 here, which makes isValid true.
  limit_ = std::min<uint64_t>(totalSize_, length);
}

const uint8_t* VMImage::resolve(uint32_t ref) const {
  if (!isValid() || ref < kHeaderSize || ref > limit_) return nullptr;
  return bytes_ + ref;
}

bool VMImage::fits(uint64_t offset, uint64_t width) const {
  return isValid() && offset >= kHeaderSize && offset <= limit_ && width <= limit_ - offset;
}

uint32_t VMImage::u32At(uint64_t offset) const {
  const uint8_t* p = bytes_ + offset;
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

bool VMImage::readU32(uint64_t offset, uint32_t* out) const {
  if (!fits(offset, 4)) return false;
  *out = u32At(offset);
  return true;
}

bool VMImage::readByte(uint64_t offset, uint8_t* out) const {
  if (!fits(offset, 1)) return false;
  *out = bytes_[offset];
  return true;
}

const char* VMImage::string(uint32_t ref) const {
  if (!fits(ref, 4)) return nullptr;
  const uint64_t text = uint64_t{ref} + 4;
  // fits already keeps text at or below the limit. A reference whose text starts exactly at the
  // limit searches zero bytes and gives null.
  if (memchr(bytes_ + text, 0, limit_ - text) == nullptr) return nullptr;
  return reinterpret_cast<const char*>(bytes_ + text);
}

bool VMImage::list(uint32_t ref, VMImageList* out) const {
  uint32_t count;
  // For example, a count of 3 at offset 100 needs bytes 100 to 115 inside the limit; a huge count
  // cannot wrap.
  if (!readU32(ref, &count) || !fits(ref, 4 + uint64_t{4} * count)) return false;
  out->count = count;
  out->items = ref + 4;
  return true;
}

VMImage VMImage::nested(uint32_t ref) const {
  if (resolve(ref) == nullptr) return VMImage();
  // A reference equal to the limit leaves length 0, which fails the nested header test.
  return VMImage(bytes_ + ref, limit_ - ref);
}

}  // namespace talavm
