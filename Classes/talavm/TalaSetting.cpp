/*
 * Defines the configuration record's static instance pointer, its default collector pool table and
 * the setter that installs the heap allocator with its address range.
 */
#include "talavm/TalaSetting.h"

#include "talavm/ReportError.h"

namespace talavm {

TalaSetting* TalaSetting::instance_ = nullptr;

namespace {

// Seven size classes in ascending block size, from 64 blocks of 8 bytes to 2 blocks of 512.
constexpr VMPoolEntry kDefaultPools[] = {
    {8, 64}, {16, 128}, {32, 64}, {64, 32}, {128, 8}, {256, 4}, {512, 2},
};
constexpr VMPoolTable kDefaultPoolTable = {sizeof kDefaultPools / sizeof kDefaultPools[0], kDefaultPools};

}  // namespace

const VMPoolTable& TalaSetting::defaultPoolTable() { return kDefaultPoolTable; }

TalaSetting::TalaSetting() : poolTable_(&kDefaultPoolTable), reportCallback_(&defaultReportCallback) {
  // The most recently constructed record becomes the instance.
  instance_ = this;
}

TalaSetting::~TalaSetting() { instance_ = nullptr; }

void TalaSetting::setHeapAllocator(AllocateCallback allocate, FreeCallback free, void* buffer,
                                   std::uint64_t size) {
  heapAllocator_.setCallbacks(allocate, free);
  heapBegin_ = reinterpret_cast<std::uint64_t>(buffer);
  // The range end is exclusive: a 1024-byte buffer at address A covers [A, A + 1024).
  heapEnd_ = heapBegin_ + size;
}

}  // namespace talavm
