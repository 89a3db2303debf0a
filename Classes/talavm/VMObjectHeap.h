#pragma once

#include <cstdint>

#include "talavm/IAllocator.h"
#include "talavm/TalaSetting.h"
#include "talavm/VMBase.h"
#include "talavm/VMBlockPool.h"
#include "talavm/VMObjectHeader.h"
#include "talavm/VMObjectType.h"
#include "talavm/VMStartBitmap.h"

namespace talavm {

class VMGcHeap;

// The record in front of a large block's header; large blocks form a list behind a sentinel, newest
// first.
struct VMLargeLink {
  std::uint64_t size;  // requested payload bytes
  VMLargeLink* next;
  VMLargeLink* previous;
};

// The collected blocks: fixed-size pools for small requests and large blocks from the heap allocator
// beyond them, with the start bitmap that tells whether a value names a live payload. Collections
// run through the owning VMGcHeap when a pool is down to its last block, the large budget is
// exceeded or the allocator refuses.
class VMObjectHeap : public VMBase {
public:
  // Link record and header in front of a large payload.
  static constexpr std::uint64_t kLargeOverhead = sizeof(VMLargeLink) + sizeof(VMObjectHeader);
  static constexpr std::uint64_t kFirstBudget = 1024;

  VMObjectHeap(VMGcHeap* owner, TalaSetting* settings);
  // Gives back the pool buffer and every large block still allocated; runs no finalizer.
  ~VMObjectHeap();
  VMObjectHeap(const VMObjectHeap&) = delete;
  VMObjectHeap& operator=(const VMObjectHeap&) = delete;

  // A payload of `size` bytes, not zeroed, typed or raw (type null); null when the heap cannot give
  // one even after a collection.
  void* alloc(std::uint64_t size, VMObjectType* type);
  // Returns a live block at once, whatever its flags; anything else is ignored.
  void free(void* payload);
  bool isBlock(std::uint64_t value) const { return bitmap_.isBlock(value); }

  // Frees every unmarked block that nothing owns and clears the marks of the rest. Dying blocks are
  // all chosen before the first finalizer runs, so blocks that finalizers allocate survive. True when
  // a block was freed.
  bool sweep();
  // At VM destruction: finalizes and frees every block that nothing owns, as often as finalizers
  // leave new ones behind (a few rounds at most).
  void finalizeAll();

  // Bytes of the payload that may hold references: the type's instance size or the raw size, never
  // beyond the block.
  std::uint64_t scanExtent(const void* payload) const {
    const VMObjectHeader* header = VMObjectHeader::of(const_cast<void*>(payload));
    std::uint64_t capacity;
    if (const VMBlockPool* pool = pools_.poolOf(payload)) capacity = pool->blockSize - sizeof(VMObjectHeader);
    else capacity = reinterpret_cast<const VMLargeLink*>(static_cast<const std::uint8_t*>(payload) - kLargeOverhead)->size;
    std::uint64_t extent = capacity;
    if (header->flags & kObjectRaw) {
      extent = header->type;
    } else if (const VMObjectType* type = header->objectType(); type && type->size >= 0) {
      extent = static_cast<std::uint64_t>(type->size);
    }
    return extent < capacity ? extent : capacity;
  }
  template <class Visit>
  void forEachLiveBlock(Visit visit) const;

  std::uint32_t allocNum() const { return allocBlockNum() + allocSlowNum(); }
  std::uint32_t allocBlockNum() const;
  std::uint32_t allocSlowNum() const { return largeCount_; }
  // At a level above 0 visits every live block; answers how many it met.
  std::uint32_t dump(std::uint32_t level) const;

  std::uint64_t largeBytes() const { return largeBytes_; }
  std::uint64_t largeBudget() const { return largeBudget_; }
  const VMBlockPoolSet& pools() const { return pools_; }

private:
  void* startBlock(VMObjectHeader* header, std::uint64_t size, VMObjectType* type, std::uint64_t largeFlag);
  void* allocLarge(std::uint64_t size, VMObjectType* type);
  // Chooses the dying blocks: unmarked pool blocks without an owner and unmarked large blocks without
  // one; at destruction (`closing`) released large blocks die too. Marks are cleared.
  std::uint64_t condemn(bool closing);
  // Finalizes and frees the condemned blocks.
  void finalizeCondemned();
  static void unlink(VMLargeLink* link);
  static void pushFront(VMLargeLink* sentinel, VMLargeLink* link);

  VMGcHeap* owner_;
  IAllocator* blocks_;
  VMBlockPoolSet pools_;
  VMLargeLink large_{0, &large_, &large_};
  std::uint64_t largeBytes_ = 0;
  std::uint64_t largeBudget_ = kFirstBudget;
  VMStartBitmap bitmap_;
  std::uint32_t largeCount_ = 0;
  // Large blocks chosen to die by the sweep running now.
  VMLargeLink condemned_{0, &condemned_, &condemned_};
  std::uint64_t condemnedCount_ = 0;
  // Of those, the pool blocks: the pools are searched for condemned blocks only while some are left.
  std::uint64_t condemnedInPools_ = 0;
};

inline VMObjectHeader* largeHeader(VMLargeLink* link) { return reinterpret_cast<VMObjectHeader*>(link + 1); }

template <class Visit>
void VMObjectHeap::forEachLiveBlock(Visit visit) const {
  for (std::uint32_t i = 0; i < pools_.count(); ++i) {
    const VMBlockPool& pool = pools_.pool(i);
    for (std::uint64_t b = 0; b < pool.blockCount; ++b) {
      VMObjectHeader* header = pool.block(b);
      if (header->flags & kObjectInUse) visit(header + 1);
    }
  }
  for (VMLargeLink* link = large_.next; link != &large_; link = link->next) visit(largeHeader(link) + 1);
}

}  // namespace talavm
