#include "talavm/VMFirstFitHeap.h"

#include "talavm/FormatMessage.h"
#include "talavm/ReportError.h"

namespace talavm {

namespace {

constexpr std::uint64_t kInUse = 1;
constexpr std::uint64_t kSentinel = 2;
constexpr std::uint64_t kTags = 16;         // header and footer words
constexpr std::uint64_t kMinSplit = 32;     // smallest remainder worth a free block of its own
constexpr std::uint64_t kFirstBlock = 48;   // behind the head (32) and the front guard (16)

std::uint64_t& word(std::uint8_t* at) { return *reinterpret_cast<std::uint64_t*>(at); }
std::uint64_t word(const std::uint8_t* at) { return *reinterpret_cast<const std::uint64_t*>(at); }

std::uint64_t payloadSize(const std::uint8_t* block) { return word(block) & ~std::uint64_t{7}; }
std::uint64_t totalSize(const std::uint8_t* block) { return payloadSize(block) + kTags; }
bool inUse(const std::uint8_t* block) { return (word(block) & kInUse) != 0; }

// Rewrites a block's tags: header (payload size and flags) and footer (total size).
void writeTags(std::uint8_t* block, std::uint64_t total, std::uint64_t flags) {
  word(block) = (total - kTags) | flags;
  word(block + total - 8) = total;
}

// Free-list links in the first two payload words.
std::uint8_t*& nextFree(std::uint8_t* block) { return *reinterpret_cast<std::uint8_t**>(block + 8); }
std::uint8_t*& previousFree(std::uint8_t* block) { return *reinterpret_cast<std::uint8_t**>(block + 16); }

void unlink(std::uint8_t* block) {
  nextFree(previousFree(block)) = nextFree(block);
  previousFree(nextFree(block)) = previousFree(block);
}

}  // namespace

VMFirstFitHeap::VMFirstFitHeap(void* block, std::uint64_t length)
    : block_(static_cast<std::uint8_t*>(block)), length_(length), head_(block_) {
  std::uint8_t* frontGuard = block_ + 32;
  std::uint8_t* first = block_ + kFirstBlock;
  std::uint8_t* backGuard = block_ + length - 16;
  writeTags(head_, 32, kSentinel);
  writeTags(frontGuard, 16, kInUse | kSentinel);
  writeTags(first, length - 64, 0);
  writeTags(backGuard, 16, kInUse | kSentinel);
  nextFree(head_) = first;
  previousFree(head_) = first;
  nextFree(first) = head_;
  previousFree(first) = head_;
}

void VMFirstFitHeap::pushFront(std::uint8_t* block) {
  std::uint8_t* oldFirst = nextFree(head_);
  nextFree(block) = oldFirst;
  previousFree(block) = head_;
  previousFree(oldFirst) = block;
  nextFree(head_) = block;
}

void* VMFirstFitHeap::alloc(std::uint64_t size) {
  // Also keeps the rounding below from overflowing.
  if (size > length_) return nullptr;
  const std::uint64_t request = size < 16 ? 16 : (size + 7) & ~std::uint64_t{7};

  std::uint8_t* block = nextFree(head_);
  while (!(word(block) & kSentinel) && (inUse(block) || payloadSize(block) < request)) block = nextFree(block);
  if (word(block) & kSentinel) return nullptr;

  unlink(block);
  const std::uint64_t total = totalSize(block);
  const std::uint64_t taken = request + kTags;
  if (total - taken < kMinSplit) {
    word(block) |= kInUse;  // the caller gets the whole payload
  } else {
    writeTags(block, taken, kInUse);
    std::uint8_t* rest = block + taken;
    writeTags(rest, total - taken, 0);
    pushFront(rest);
  }
  ++live_;
  return block + 8;
}

// A block whose tags agree and that lies between the guards.
bool VMFirstFitHeap::isValidBlock(const std::uint8_t* block) const {
  const std::uint8_t* begin = block_ + kFirstBlock;
  const std::uint8_t* end = block_ + length_ - 16;
  if (block < begin || block >= end) return false;
  if (word(block) & kSentinel) return false;
  const std::uint64_t room = static_cast<std::uint64_t>(end - block);
  const std::uint64_t payload = payloadSize(block);
  if (room < 32 || payload < 16 || payload > room - kTags) return false;
  return word(block + payload + 8) == payload + kTags;
}

void VMFirstFitHeap::free(void* payload) {
  if (!payload) return;
  const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(payload);
  const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(block_);
  if (address < base + kFirstBlock + 8 || address >= base + length_ - 16 || (address - base) % 8 != 0) {
    reportError(kMessageError, formatMessage("VMFirstFitHeap::free(%p): Not in this heap", payload).c_str(), {});
    return;
  }
  std::uint8_t* block = static_cast<std::uint8_t*>(payload) - 8;
  if (!inUse(block)) {
    reportError(kMessageError, formatMessage("VMFirstFitHeap::free(%p): Block not in use", payload).c_str(), {});
    return;
  }
  // The neighbours are found through the tags, so every tag involved must hold before anything is
  // written: a broken one would make the merge write outside its blocks.
  const std::uint64_t total = totalSize(block);
  std::uint8_t* successor = block + total;
  const std::uint64_t previousTotal = word(block - 8);
  std::uint8_t* predecessor = block - previousTotal;
  const bool successorIsGuard = successor == block_ + length_ - 16;
  const bool predecessorIsGuard = predecessor == block_ + 32 && previousTotal == 16;
  if (!isValidBlock(block) || (!successorIsGuard && !isValidBlock(successor)) ||
      (!predecessorIsGuard && (previousTotal > static_cast<std::uint64_t>(block - block_) ||
                               !isValidBlock(predecessor)))) {
    reportError(kMessageError, formatMessage("VMFirstFitHeap::free(%p): Broken block tags", payload).c_str(), {});
    return;
  }

  const bool predecessorFree = !inUse(predecessor);
  const bool successorFree = !inUse(successor);
  if (successorFree) unlink(successor);
  std::uint64_t mergedTotal = total + (successorFree ? totalSize(successor) : 0);
  std::uint8_t* merged = block;
  if (predecessorFree) {
    unlink(predecessor);
    mergedTotal += previousTotal;
    merged = predecessor;
    word(block) = 0;  // a stale header inside a free block must not read as in use
  }
  writeTags(merged, mergedTotal, 0);
  pushFront(merged);
  --live_;
}

}  // namespace talavm
