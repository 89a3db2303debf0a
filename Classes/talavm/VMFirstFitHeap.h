#pragma once

#include <cstdint>

namespace talavm {

// First-fit allocation inside one block that the owner hands over whole. Every piece carries a
// header word (payload size, bit 0 in use, bit 1 sentinel) and a footer word (total size), so free
// finds both neighbours at once and merges free ones. The bookkeeping lives inside the block.
class VMFirstFitHeap {
public:
  // `block` 8-byte aligned, `length` a multiple of 8 and at least 96 bytes.
  VMFirstFitHeap(void* block, std::uint64_t length);
  VMFirstFitHeap(const VMFirstFitHeap&) = delete;
  VMFirstFitHeap& operator=(const VMFirstFitHeap&) = delete;

  // An 8-byte aligned payload of at least `size` bytes, or null when no free block fits.
  void* alloc(std::uint64_t size);
  // Gives back a payload from alloc; null is ignored. An address that is not a live payload of this
  // heap is reported and left alone.
  void free(void* payload);

  std::uint32_t liveCount() const { return live_; }

private:
  bool isValidBlock(const std::uint8_t* block) const;
  void pushFront(std::uint8_t* block);

  std::uint8_t* block_;
  std::uint64_t length_;
  std::uint32_t live_ = 0;
  std::uint8_t* head_;
};

}  // namespace talavm
