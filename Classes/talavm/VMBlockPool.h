#pragma once

#include <cstdint>

#include "talavm/IAllocator.h"
#include "talavm/TalaSetting.h"
#include "talavm/VMBase.h"
#include "talavm/VMObjectHeader.h"

namespace talavm {

// Blocks of one size class: a header and a payload of up to `objectSize` bytes each. Free blocks are
// linked through their type words, taken at the head and given back at the tail, so a freed block is
// reused only after every block that was free before it.
struct VMBlockPool : VMBase {
  std::uint8_t* start;
  std::uint64_t objectSize;
  std::uint64_t blockSize;
  std::uint64_t blockCount;
  std::uint8_t* end;
  VMObjectHeader* freeHead;
  VMObjectHeader* freeTail;
  std::uint64_t usedCount;
  // Blocks that the sweep running now has chosen to die and not yet freed.
  std::uint64_t condemnedCount;

  // Lays the blocks out over `buffer`, all free, linked in address order.
  void init(std::uint8_t* buffer, std::uint64_t objectBytes, std::uint64_t count);
  // The head of the free list, its flags still clear; null when every block is in use.
  VMObjectHeader* take();
  void giveBack(VMObjectHeader* block);

  std::uint64_t freeCount() const { return blockCount - usedCount; }
  VMObjectHeader* block(std::uint64_t i) const {
    return reinterpret_cast<VMObjectHeader*>(start + i * blockSize);
  }
  // Header and payload rounded up to whole words.
  static std::uint64_t blockSizeFor(std::uint64_t objectBytes) { return (objectBytes + 16 + 7) & ~std::uint64_t{7}; }
};

// The pools of every size class of a pool table, carved one after another from one buffer of the
// heap allocator, so that their buffers ascend in address order.
class VMBlockPoolSet : public VMBase {
public:
  // `records` supplies the pool array; `blocks` the buffer, which must lie inside [heapBegin, heapEnd):
  // a buffer elsewhere, or none, leaves the set without classes.
  VMBlockPoolSet(IAllocator* records, IAllocator* blocks, const VMPoolTable* table, std::uint64_t heapBegin,
                 std::uint64_t heapEnd);
  ~VMBlockPoolSet();
  VMBlockPoolSet(const VMBlockPoolSet&) = delete;
  VMBlockPoolSet& operator=(const VMBlockPoolSet&) = delete;

  std::uint32_t count() const { return count_; }
  VMBlockPool& pool(std::uint32_t i) const { return pools_[i]; }
  // The smallest class that serves `size` bytes, or null when the request is above every class.
  VMBlockPool* poolFor(std::uint64_t size) const {
    if (count_ == 0 || size > pools_[count_ - 1].objectSize) return nullptr;
    // Few classes, ascending: the walk ends at the last one at the latest.
    VMBlockPool* pool = pools_;
    while (size > pool->objectSize) ++pool;
    return pool;
  }
  // The pool whose buffer holds the block, or null for a block outside the pool buffer.
  VMBlockPool* poolOf(const void* block) const {
    const auto* at = static_cast<const std::uint8_t*>(block);
    if (count_ == 0 || at < buffer_ || at >= buffer_ + totalBytes_) return nullptr;
    // Few classes, smallest (and busiest) first: a walk up the ascending buffers.
    VMBlockPool* pool = pools_;
    while (at >= pool->end) ++pool;
    return pool;
  }
  std::uint64_t totalBytes() const { return totalBytes_; }

private:
  IAllocator* records_;
  IAllocator* blocks_;
  std::uint64_t totalBytes_ = 0;
  std::uint8_t* buffer_ = nullptr;
  std::uint32_t count_ = 0;
  VMBlockPool* pools_ = nullptr;
};

}  // namespace talavm
