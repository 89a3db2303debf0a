/*
 * Owns one malloc'd block managed by a first-fit heap and offers it to the settings through static
 * callbacks. These callbacks reach whichever instance installed itself last.
 */
#include "talavm/VMHostHeap.h"

#include <cstdlib>

namespace talavm {

namespace {

constexpr VMPoolEntry kHostPools[] = {
    {8, 512}, {16, 384}, {32, 384}, {64, 384}, {128, 256}, {256, 64}, {512, 12},
};
constexpr VMPoolTable kHostPoolTable = {sizeof kHostPools / sizeof kHostPools[0], kHostPools};

}  // namespace

VMHostHeap* VMHostHeap::installed_ = nullptr;

// If malloc fails, bytes_ is 0 and heap_ stays empty, so the callbacks answer null and free
// nothing.
VMHostHeap::VMHostHeap(std::uint64_t bytes) : block_(std::malloc(bytes)), bytes_(block_ ? bytes : 0) {
  if (block_) heap_.emplace(block_, bytes_);
}

VMHostHeap::~VMHostHeap() {
  // The static pointer is cleared only when it names this instance, so a heap installed later
  // keeps working.
  if (installed_ == this) installed_ = nullptr;
  std::free(block_);
}

const VMPoolTable& VMHostHeap::poolTable() { return kHostPoolTable; }

void VMHostHeap::install(TalaSetting& settings) {
  installed_ = this;
  settings.setHeapAllocator(&allocate, &release, block_, bytes_);
  settings.setPoolTable(kHostPoolTable);
}

void* VMHostHeap::allocate(std::uint64_t bytes) {
  return installed_ && installed_->heap_ ? installed_->heap_->alloc(bytes) : nullptr;
}

void VMHostHeap::release(void* payload) {
  if (payload && installed_ && installed_->heap_) installed_->heap_->free(payload);
}

}  // namespace talavm
