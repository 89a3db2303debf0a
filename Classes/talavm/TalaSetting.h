#pragma once

#include <cstdint>

#include "talavm/TalaAllocator.h"
#include "talavm/VMBase.h"
#include "talavm/VMMessage.h"

namespace talavm {

// One size class of the collector's block pools.
struct VMPoolEntry {
  std::uint64_t blockSize;   // payload bytes of one block
  std::uint64_t blockCount;  // blocks in the pool
};

// The collector's size classes, in ascending block size.
struct VMPoolTable {
  std::uint32_t count;
  const VMPoolEntry* entries;
};

using VMHook = void (*)();
using VMReportCallback = void (*)(const VMMessage* message);

// The configuration record of the script VM. The host fills the current instance before it builds a
// VMCore; the VM reads its capacities and bucket counts once at construction and everything else
// when used.
class TalaSetting : public VMBase {
public:
  TalaSetting();
  ~TalaSetting();
  TalaSetting(const TalaSetting&) = delete;
  TalaSetting& operator=(const TalaSetting&) = delete;

  // The record constructed last, or null once it has been destroyed.
  static TalaSetting* instance() { return instance_; }

  static const VMPoolTable& defaultPoolTable();

  void setFatalHook(VMHook hook) { fatalHook_ = hook; }
  void setReportCallback(VMReportCallback callback) { reportCallback_ = callback; }
  void setErrorHook(VMHook hook) { errorHook_ = hook; }
  void setAllocator(AllocateCallback allocate, FreeCallback free) { allocator_.setCallbacks(allocate, free); }
  void setRunnerAllocator(AllocateCallback allocate, FreeCallback free) {
    runnerAllocator_.setCallbacks(allocate, free);
  }
  // The collector recognises references only inside [buffer, buffer + size).
  void setHeapAllocator(AllocateCallback allocate, FreeCallback free, void* buffer, std::uint64_t size);
  void setPoolTable(const VMPoolTable& table) { poolTable_ = &table; }
  void setFrameStep(std::uint32_t frames) { frameStep_ = frames; }
  void setMethodsPerClass(std::uint32_t count) { methodsPerClass_ = count; }

  // Hosts call these after configuring; there is nothing to prepare.
  void prepare() {}
  void prepareAllocators() {}

  TalaAllocator& allocator() { return allocator_; }
  TalaAllocator& runnerAllocator() { return runnerAllocator_; }
  TalaAllocator& heapAllocator() { return heapAllocator_; }
  std::uint64_t heapBegin() const { return heapBegin_; }
  std::uint64_t heapEnd() const { return heapEnd_; }
  std::uint32_t moduleCapacity() const { return moduleCapacity_; }
  std::uint32_t archiveCapacity() const { return archiveCapacity_; }
  std::uint32_t scriptTypeBuckets() const { return scriptTypeBuckets_; }
  std::uint32_t nativeTypeBuckets() const { return nativeTypeBuckets_; }
  std::uint32_t functionBuckets() const { return functionBuckets_; }
  std::uint32_t variableBuckets() const { return variableBuckets_; }
  std::uint32_t memberOffsetBuckets() const { return memberOffsetBuckets_; }
  std::uint32_t typeSizeBuckets() const { return typeSizeBuckets_; }
  const VMPoolTable* poolTable() const { return poolTable_; }
  std::uint32_t frameStep() const { return frameStep_; }
  std::uint32_t methodsPerClass() const { return methodsPerClass_; }
  VMHook fatalHook() const { return fatalHook_; }
  VMReportCallback reportCallback() const { return reportCallback_; }
  VMHook errorHook() const { return errorHook_; }
  bool halt() const { return halt_; }

private:
  static TalaSetting* instance_;

  TalaAllocator allocator_;
  TalaAllocator runnerAllocator_;
  TalaAllocator heapAllocator_;
  std::uint64_t heapBegin_ = 0;
  std::uint64_t heapEnd_ = ~std::uint64_t{0};
  std::uint32_t moduleCapacity_ = 1024;
  std::uint32_t archiveCapacity_ = 8;
  std::uint32_t scriptTypeBuckets_ = 1024;
  std::uint32_t nativeTypeBuckets_ = 512;
  std::uint32_t functionBuckets_ = 4096;
  std::uint32_t variableBuckets_ = 256;
  std::uint32_t memberOffsetBuckets_ = 1024;
  std::uint32_t typeSizeBuckets_ = 512;
  const VMPoolTable* poolTable_;
  std::uint32_t frameStep_ = 1;
  std::uint32_t methodsPerClass_ = 64;
  VMHook fatalHook_ = nullptr;
  VMReportCallback reportCallback_;
  VMHook errorHook_ = nullptr;
  bool halt_ = false;
};

}  // namespace talavm
