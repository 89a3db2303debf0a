#pragma once

#include <cstdint>

namespace talavm {

// A list inside an image: a u32 count, then count u32 items starting at `items`.
struct VMImageList {
  uint32_t count = 0;
  uint32_t items = 0;  // offset of the first item
};

// Read-only view of one "XBIN" image: an archive, or a module image nested in one. Images come from
// files, so every read is checked for its whole width against the readable limit: the smaller of the
// header's total size and the bytes really there. Positions are offsets from the image's first byte.
class VMImage {
public:
  static constexpr uint32_t kMagic = 0x4E494258;  // "XBIN"
  static constexpr uint16_t kMark = 0x1234;
  static constexpr uint8_t kVersion = 2;
  static constexpr uint32_t kHeaderSize = 16;

  VMImage() = default;
  VMImage(const uint8_t* bytes, uint64_t length);

  // The header test: magic, mark, version, reserved byte 0 and a total size of at least 16.
  bool isValid() const { return limit_ != 0; }
  const uint8_t* bytes() const { return bytes_; }
  uint32_t totalSize() const { return totalSize_; }
  uint64_t limit() const { return limit_; }

  // A reference is valid from 16 up to and including the limit (the end itself is a valid position
  // with nothing readable behind it); anything else is null.
  const uint8_t* resolve(uint32_t ref) const;
  // True when `width` bytes can be read at `offset`, a position that a reference could name. Offsets
  // are 64-bit so that table arithmetic (table + index x record size) cannot wrap.
  bool fits(uint64_t offset, uint64_t width) const;

  bool readU32(uint64_t offset, uint32_t* out) const;
  bool readByte(uint64_t offset, uint8_t* out) const;
  // A string reference: an unread u32, then NUL-terminated text; null unless the NUL lies inside.
  const char* string(uint32_t ref) const;
  // A list whose count and every item are readable.
  bool list(uint32_t ref, VMImageList* out) const;
  uint32_t item(const VMImageList& list, uint32_t i) const { return u32At(list.items + uint64_t{4} * i); }
  // The image nested at `ref` (a module inside an archive), readable up to this image's limit.
  VMImage nested(uint32_t ref) const;

  // Unchecked little-endian read; callers check the width first.
  uint32_t u32At(uint64_t offset) const;

private:
  const uint8_t* bytes_ = nullptr;
  uint32_t totalSize_ = 0;
  uint64_t limit_ = 0;  // 0 while the header fails
};

}  // namespace talavm
