#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "VmFixture.h"
#include "talavm/VMCallContext.h"
#include "talavm/VMCore.h"
#include "talavm/VMGcHeap.h"
#include "talavm/VMHostHeap.h"
#include "talavm/VMObjectHeader.h"
#include "talavm/VMObjectType.h"

namespace vmtest {

// What the heap allocator was asked for, in order (bytes), and what the finalizers saw.
struct GcLog {
  std::vector<std::uint64_t> heapRequests;
  std::vector<void*> finalized;
};

inline GcLog& gcLog() {
  static GcLog log;
  return log;
}

// A VM whose collector runs over the host's heap: a first-fit heap over 2 MiB with the host pool
// table. Heap requests are logged.
class GcTest : public VmTest {
protected:
  GcTest() {
    gcLog() = {};
    host.install(settings);
    heapAllocate = settings.heapAllocator().allocateCallback();
    heapFree = settings.heapAllocator().freeCallback();
    settings.setHeapAllocator(&loggedAllocate, heapFree, host.block(), host.bytes());
  }

  static void* loggedAllocate(std::uint64_t bytes) {
    gcLog().heapRequests.push_back(bytes);
    return heapAllocate(bytes);
  }
  // The host heap's own callbacks, kept to be wrapped.
  static inline talavm::AllocateCallback heapAllocate = nullptr;
  static inline talavm::FreeCallback heapFree = nullptr;

  // Records the object that "void ~this()" was called for.
  static void recordFinalizer(talavm::VMCallContext* context) {
    gcLog().finalized.push_back(context->regPointer(0));
  }

  // A native class with `size` bytes of payload and a finalizer that logs.
  talavm::VMObjectType* finalizedClass(const char* name, std::uint64_t size) {
    vm().registerClass(name, size, talavm::kTypeFinalizer);
    vm().registerMethod(name, "void ~this()", &recordFinalizer);
    return vm().findNativeType(name);
  }

  talavm::VMCore& vm() {
    if (!core) core.emplace(&settings);
    return *core;
  }
  talavm::VMGcHeap& gc() { return *vm().collector(); }
  talavm::VMObjectHeap& heap() { return gc().heap(); }

  void* raw(std::uint64_t size) { return vm().gcAlloc(size, nullptr, {}); }
  void* object(talavm::VMObjectType* type) { return vm().gcAlloc(static_cast<std::uint64_t>(type->size), type, {}); }
  static std::uint64_t& flags(void* payload) { return talavm::VMObjectHeader::of(payload)->flags; }
  static void setWord(void* payload, std::uint32_t index, const void* value) {
    static_cast<const void**>(payload)[index] = value;
  }
  bool isLive(void* payload) { return heap().isBlock(reinterpret_cast<std::uintptr_t>(payload)); }
  std::uint32_t collections() { return gc().statistics().executeCount; }
  std::uint32_t finalizedCount(void* payload) {
    std::uint32_t n = 0;
    for (void* p : gcLog().finalized) n += p == payload;
    return n;
  }

  talavm::VMHostHeap host;
  std::optional<talavm::VMCore> core;
};

}  // namespace vmtest
