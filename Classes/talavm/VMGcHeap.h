#pragma once

#include <cstdint>

#include "talavm/VMBase.h"
#include "talavm/VMObjectHeap.h"
#include "talavm/VMPinMap.h"

namespace talavm {

class VMCallContext;
class VMCore;
struct VMField;
class VMObjectType;
class VMRunner;

// The collector of one VMCore: a non-moving mark and sweep over the object heap. It marks from the
// registers of every runner (a runner with an owner object only once that object is marked), the
// static fields that hold references (static arrays and structs through their storage) and the
// pinned objects, treating every aligned word that names a live payload as a reference, then
// finalizes and frees what stayed unmarked.
class VMGcHeap : public VMBase {
public:
  struct Statistics {
    std::uint32_t executeCount = 0;
    float prevGCTime = 0.0f;
    std::uint32_t prevElapsedFrame = 0;
  };

  explicit VMGcHeap(VMCore* vm);
  // Gives the memory back; the VM runs the finalizers first (finalizeAll).
  ~VMGcHeap();
  VMGcHeap(const VMGcHeap&) = delete;
  VMGcHeap& operator=(const VMGcHeap&) = delete;

  // A payload of `size` bytes, not zeroed, no report; null when the heap is exhausted.
  void* alloc(std::uint64_t size, VMObjectType* type) { return heap_.alloc(size, type); }
  // Runs the finalizer, then frees the block, whatever its mark, pins and flags say; its pins go with
  // it. Null, and anything that is no live payload, does nothing.
  void free(void* payload);

  // One full collection; true when a block was freed. A collection asked for while one runs (by a
  // finalizer that allocates) does nothing.
  bool collect();
  bool isCollecting() const { return collecting_; }

  void disableObject(void* object) { pins_.pin(object); }
  void enableObject(void* object) { pins_.unpin(object); }
  std::uint32_t pinCount(void* object) const { return pins_.count(object); }

  // Runs the object's "~this()" when its type has one: a native on the link runner, script code on a
  // runner of its own that runs even while the VM is halted.
  void runFinalizer(void* payload);
  // Finalizes and frees every block that nothing owns; the VM does this before it frees its statics.
  void finalizeAll() { heap_.finalizeAll(); }

  VMObjectHeap& heap() { return heap_; }
  const VMObjectHeap& heap() const { return heap_; }
  const Statistics& statistics() const { return statistics_; }
  VMCore* vm() const { return vm_; }

private:
  void mark();
  void markRunner(VMRunner* runner);
  void markStatics();
  bool hasOwnStorage(const VMField* field) const;
  void markWord(std::uint64_t value);
  void markRange(const std::uint64_t* words, std::uint64_t count);
  void scanPayload(void* payload);
  void drain();
  void rescanOverflow();
  bool isMarked(void* payload) const;

  VMCore* vm_;
  VMPinMap pins_;
  VMObjectHeap heap_;
  Statistics statistics_;
  std::uint32_t elapsedFrame_ = 0;
  // Marked blocks whose payloads wait to be scanned; when it overflows, the marked blocks are scanned
  // again until nothing new is marked.
  void** markStack_;
  std::uint32_t markDepth_ = 0;
  std::uint32_t markTop_ = 0;
  bool markOverflow_ = false;
  bool collecting_ = false;
};

// The natives' allocation: VMCore::gcAlloc on behalf of the calling runner, then `flags` (opaque,
// scoped) ORed into the new block's header.
void* gcAllocFor(VMCallContext* context, std::uint64_t size, VMObjectType* type, std::uint64_t flags);

}  // namespace talavm
