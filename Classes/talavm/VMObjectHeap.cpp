#include "talavm/VMObjectHeap.h"

#include "talavm/VMGcHeap.h"
#include "talavm/VMObjectType.h"

namespace talavm {

namespace {

// Set by a sweep on the blocks it has chosen to die, until they are freed. It lies above the 32 bits
// that code can OR into a header, so scripts cannot forge it.
constexpr std::uint64_t kObjectCondemned = std::uint64_t{1} << 32;
// Requests this large can never fit the heap range; refusing them early keeps the budget from
// doubling past 64 bits.
constexpr std::uint64_t kLargestRequest = std::uint64_t{1} << 62;
// Rounds of finalizers at destruction: finalizers that allocate finalizable objects leave new ones.
constexpr int kClosingRounds = 8;

std::uint64_t address(const void* p) { return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)); }
VMLargeLink* linkOf(void* payload) { return reinterpret_cast<VMLargeLink*>(static_cast<std::uint8_t*>(payload) - VMObjectHeap::kLargeOverhead); }

}  // namespace

VMObjectHeap::VMObjectHeap(VMGcHeap* owner, TalaSetting* settings)
    : owner_(owner),
      blocks_(&settings->heapAllocator()),
      pools_(&settings->allocator(), &settings->heapAllocator(), settings->poolTable(), settings->heapBegin(),
             settings->heapEnd()),
      bitmap_(&settings->allocator(), settings->heapBegin(), settings->heapEnd()) {}

VMObjectHeap::~VMObjectHeap() {
  // Blocks that owners never gave back still belong to the heap allocator, which outlives the VM.
  while (large_.next != &large_) {
    VMLargeLink* link = large_.next;
    unlink(link);
    blocks_->free(link);
  }
}

void VMObjectHeap::unlink(VMLargeLink* link) {
  link->previous->next = link->next;
  link->next->previous = link->previous;
}

void VMObjectHeap::pushFront(VMLargeLink* sentinel, VMLargeLink* link) {
  link->next = sentinel->next;
  link->previous = sentinel;
  sentinel->next->previous = link;
  sentinel->next = link;
}

void* VMObjectHeap::startBlock(VMObjectHeader* header, std::uint64_t size, VMObjectType* type,
                               std::uint64_t largeFlag) {
  header->flags = kObjectInUse | largeFlag | (type ? std::uint64_t{0} : std::uint64_t{kObjectRaw});
  header->type = type ? address(type) : size;
  void* payload = header + 1;
  bitmap_.set(payload);
  return payload;
}

void* VMObjectHeap::alloc(std::uint64_t size, VMObjectType* type) {
  if (!bitmap_.isValid() || size >= kLargestRequest) return nullptr;
  bool retry = false;
  for (;;) {
    if (VMBlockPool* pool = pools_.poolFor(size)) {
      if (pool->freeCount() == 1) owner_->collect();
      // A full pool sends the request to the large blocks, never to a larger class.
      if (VMObjectHeader* header = pool->take()) return startBlock(header, size, type, 0);
    }
    std::uint64_t need = largeBytes_ + size + kLargeOverhead;
    if (need > largeBudget_) {
      if (!retry) {
        owner_->collect();
        need = largeBytes_ + size + kLargeOverhead;
        if (static_cast<float>(need) / static_cast<float>(largeBudget_) >= 0.7f) largeBudget_ *= 2;
      } else {
        largeBudget_ *= 2;
      }
      retry = true;
      continue;
    }
    if (void* payload = allocLarge(size, type)) return payload;
    if (retry) return nullptr;
    owner_->collect();
    retry = true;
  }
}

void* VMObjectHeap::allocLarge(std::uint64_t size, VMObjectType* type) {
  const std::uint64_t bytes = size + kLargeOverhead;
  auto* link = static_cast<VMLargeLink*>(blocks_->allocate(bytes));
  if (!link) return nullptr;
  // Only blocks inside the heap range have bits in the start bitmap; anything else counts as refused.
  if (!bitmap_.covers(address(link), bytes)) {
    blocks_->free(link);
    return nullptr;
  }
  link->size = size;
  pushFront(&large_, link);
  largeBytes_ += bytes;
  ++largeCount_;
  return startBlock(largeHeader(link), size, type, kObjectLarge);
}

void VMObjectHeap::free(void* payload) {
  if (!bitmap_.isBlock(address(payload))) return;
  VMObjectHeader* header = VMObjectHeader::of(payload);
  const bool condemned = (header->flags & kObjectCondemned) != 0;
  if (condemned) --condemnedCount_;
  bitmap_.clear(payload);
  if (VMBlockPool* pool = pools_.poolOf(payload)) {
    if (condemned) {
      --condemnedInPools_;
      --pool->condemnedCount;
    }
    pool->giveBack(header);
    return;
  }
  VMLargeLink* link = linkOf(payload);
  unlink(link);
  header->flags = 0;
  largeBytes_ -= link->size + kLargeOverhead;
  --largeCount_;
  blocks_->free(link);
}

std::uint64_t VMObjectHeap::condemn(bool closing) {
  std::uint64_t count = 0;
  auto dies = [&](VMObjectHeader* header, bool keepScoped) {
    if (header->flags & kObjectMarked) {
      header->flags &= ~std::uint64_t{kObjectMarked};
      return false;
    }
    if (keepScoped && (header->flags & kObjectScoped)) return false;
    header->flags |= kObjectCondemned;
    ++count;
    return true;
  };
  for (std::uint32_t i = 0; i < pools_.count(); ++i) {
    VMBlockPool& pool = pools_.pool(i);
    const std::uint64_t used = pool.usedCount;
    std::uint64_t met = 0;
    for (std::uint64_t b = 0; b < pool.blockCount && met < used; ++b) {
      VMObjectHeader* header = pool.block(b);
      if (!(header->flags & kObjectInUse)) continue;
      ++met;
      if (dies(header, !(header->flags & kObjectReleased))) ++pool.condemnedCount;
    }
  }
  condemnedInPools_ += count;
  for (VMLargeLink* link = large_.next; link != &large_;) {
    VMLargeLink* next = link->next;
    VMObjectHeader* header = largeHeader(link);
    if (dies(header, !(closing && (header->flags & kObjectReleased)))) {
      unlink(link);
      pushFront(&condemned_, link);
    }
    link = next;
  }
  condemnedCount_ += count;
  return count;
}

void VMObjectHeap::finalizeCondemned() {
  // Finalizers may free condemned blocks themselves (the counts follow) and allocate new ones,
  // which never carry the condemned flag: a pool is searched only while it has some left.
  for (std::uint32_t i = 0; i < pools_.count() && condemnedInPools_ > 0; ++i) {
    VMBlockPool& pool = pools_.pool(i);
    for (std::uint64_t b = 0; b < pool.blockCount && pool.condemnedCount > 0; ++b) {
      VMObjectHeader* header = pool.block(b);
      if (!(header->flags & kObjectCondemned)) continue;
      owner_->runFinalizer(header + 1);
      if (header->flags & kObjectCondemned) free(header + 1);
    }
  }
  while (condemned_.next != &condemned_) {
    VMLargeLink* link = condemned_.next;
    owner_->runFinalizer(largeHeader(link) + 1);
    // A finalizer that freed the block took it off this list; its memory is gone then.
    if (condemned_.next == link) free(largeHeader(link) + 1);
  }
}

bool VMObjectHeap::sweep() {
  const bool freed = condemn(false) > 0;
  finalizeCondemned();
  return freed;
}

void VMObjectHeap::finalizeAll() {
  for (int round = 0; round < kClosingRounds && condemn(true) > 0; ++round) finalizeCondemned();
}

std::uint32_t VMObjectHeap::allocBlockNum() const {
  std::uint64_t used = 0;
  for (std::uint32_t i = 0; i < pools_.count(); ++i) used += pools_.pool(i).usedCount;
  return static_cast<std::uint32_t>(used);
}

std::uint32_t VMObjectHeap::dump(std::uint32_t level) const {
  std::uint32_t live = 0;
  if (level > 0) forEachLiveBlock([&](void*) { ++live; });
  return live;
}

}  // namespace talavm
