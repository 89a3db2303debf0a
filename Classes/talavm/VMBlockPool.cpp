/*
 * Manages fixed-size block pools carved from one heap buffer. Each pool's free list threads
 * through the type word of free block headers; take pops blocks at the head and giveBack appends
 * them at the tail.
 */
#include "talavm/VMBlockPool.h"

#include "talavm/RecordAlloc.h"

namespace talavm {

void VMBlockPool::init(std::uint8_t* buffer, std::uint64_t objectBytes, std::uint64_t count) {
  start = buffer;
  objectSize = objectBytes;
  // For example, 20 payload bytes give (20+16+7)&~7 = 40 bytes per block.
  blockSize = blockSizeFor(objectBytes);
  blockCount = count;
  end = buffer + blockSize * count;
  usedCount = 0;
  condemnedCount = 0;
  freeHead = freeTail = nullptr;
  for (std::uint64_t i = 0; i < count; ++i) {
    VMObjectHeader* header = block(i);
    header->flags = 0;
    header->type = 0;
    // Each free block's type holds the next free block; the last keeps 0, which take reads as the
    // end of the list.
    if (freeTail) freeTail->type = reinterpret_cast<std::uintptr_t>(header);
    else freeHead = header;
    freeTail = header;
  }
}

VMObjectHeader* VMBlockPool::take() {
  VMObjectHeader* header = freeHead;
  if (!header) return nullptr;
  freeHead = reinterpret_cast<VMObjectHeader*>(static_cast<std::uintptr_t>(header->type));
  // An emptied list clears the tail too, so giveBack restarts the list at the head.
  if (!freeHead) freeTail = nullptr;
  ++usedCount;
  return header;
}

void VMBlockPool::giveBack(VMObjectHeader* header) {
  header->flags = 0;
  header->type = 0;
  if (freeTail) freeTail->type = reinterpret_cast<std::uintptr_t>(header);
  else freeHead = header;
  freeTail = header;
  --usedCount;
}

VMBlockPoolSet::VMBlockPoolSet(IAllocator* records, IAllocator* blocks, const VMPoolTable* table,
                               std::uint64_t heapBegin, std::uint64_t heapEnd)
    : records_(records), blocks_(blocks) {
  if (!table || table->count == 0) return;
  std::uint64_t total = 0;
  for (std::uint32_t i = 0; i < table->count; ++i) {
    total += VMBlockPool::blockSizeFor(table->entries[i].blockSize) * table->entries[i].blockCount;
  }
  if (total == 0) return;
  auto* buffer = static_cast<std::uint8_t*>(blocks->allocate(total));
  if (!buffer) return;
  // The collector recognises references only inside the heap range, so the blocks must lie there.
  const auto at = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(buffer));
  // Compared as total > heapEnd - at so that the sum at + total cannot overflow.
  if (at < heapBegin || at > heapEnd || total > heapEnd - at) {
    blocks->free(buffer);
    return;
  }
  pools_ = allocateZeroed<VMBlockPool>(records, table->count);
  if (!pools_) {
    blocks->free(buffer);
    return;
  }
  // Members are set only once both allocations succeed, so a failed constructor leaves count_ at 0
  // and buffer_ null.
  buffer_ = buffer;
  totalBytes_ = total;
  count_ = table->count;
  for (std::uint32_t i = 0; i < count_; ++i) {
    pools_[i].init(buffer, table->entries[i].blockSize, table->entries[i].blockCount);
    // Each pool starts where the previous one ended, giving the ascending order that poolOf walks.
    buffer = pools_[i].end;
  }
}

VMBlockPoolSet::~VMBlockPoolSet() {
  if (buffer_) blocks_->free(buffer_);
  freeArray(records_, pools_);
}

}  // namespace talavm
