#pragma once

#include <cstdint>

#include "talavm/IAllocator.h"
#include "talavm/RecordAlloc.h"

namespace talavm {

// One bit for every 8 bytes of the collector's heap range, set at the payload address of every live
// block: a value refers to a block exactly when it is aligned, in range and its bit is set.
class VMStartBitmap {
public:
  // Zeroed bits over [begin, end); no bits (nothing is ever a block) when the allocator refuses.
  VMStartBitmap(IAllocator* allocator, std::uint64_t begin, std::uint64_t end)
      : allocator_(allocator), begin_(begin), size_(end - begin) {
    // A range too large to cover gets no bitmap; (size >> 6) + 1 must not wrap either.
    if (end > begin) bits_ = allocateZeroed<std::uint8_t>(allocator, (size_ >> 6) + 1);
    if (!bits_) size_ = 0;
  }
  ~VMStartBitmap() { freeArray(allocator_, bits_); }
  VMStartBitmap(const VMStartBitmap&) = delete;
  VMStartBitmap& operator=(const VMStartBitmap&) = delete;

  bool isValid() const { return bits_ != nullptr; }
  // [address, address + bytes) lies inside the range.
  bool covers(std::uint64_t address, std::uint64_t bytes) const {
    return address >= begin_ && address - begin_ <= size_ && bytes <= size_ - (address - begin_);
  }
  // A value that names the payload of a live block.
  bool isBlock(std::uint64_t w) const {
    // Below the range the difference wraps past size_, so 0 and every value under begin_ fail the one
    // range test.
    const std::uint64_t o = w - begin_;
    if (o >= size_ || (w & 7) != 0) return false;
    return (bits_[o >> 6] & mask(o)) != 0;
  }
  void set(const void* payload) {
    const std::uint64_t o = offset(payload);
    bits_[o >> 6] |= mask(o);
  }
  void clear(const void* payload) {
    const std::uint64_t o = offset(payload);
    bits_[o >> 6] &= static_cast<std::uint8_t>(~mask(o));
  }

private:
  static std::uint8_t mask(std::uint64_t o) { return static_cast<std::uint8_t>(0x80u >> ((o >> 3) & 7)); }
  std::uint64_t offset(const void* payload) const {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(payload)) - begin_;
  }

  IAllocator* allocator_;
  std::uint64_t begin_;
  std::uint64_t size_;
  std::uint8_t* bits_ = nullptr;
};

}  // namespace talavm
