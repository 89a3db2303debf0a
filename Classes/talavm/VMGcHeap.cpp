#include "talavm/VMGcHeap.h"

#include <cstring>
#include <optional>

#include "talavm/RecordAlloc.h"
#include "talavm/VMCore.h"
#include "talavm/VMField.h"
#include "talavm/VMFunction.h"
#include "talavm/VMObjectType.h"
#include "talavm/VMRunner.h"
#include "talavm/VMTypeName.h"

namespace talavm {

namespace {

// Entries of the mark stack (32 KiB); deeper graphs are finished by rescans.
constexpr std::uint32_t kMarkStackDepth = 4096;
constexpr std::uint32_t kFinalizerRegisters = 32;

}  // namespace

VMGcHeap::VMGcHeap(VMCore* vm)
    : vm_(vm),
      pins_(vm->runnerAllocator()),
      heap_(this, vm->settings()),
      markStack_(allocateZeroed<void*>(vm->allocator(), kMarkStackDepth)) {
  if (markStack_) markDepth_ = kMarkStackDepth;
}

VMGcHeap::~VMGcHeap() {
  freeArray(vm_->allocator(), markStack_);
}

void VMGcHeap::free(void* payload) {
  if (!heap_.isBlock(reinterpret_cast<std::uintptr_t>(payload))) return;
  runFinalizer(payload);
  // Pins stay: each holder takes back its own, and whatever takes this address next keeps those of its
  // own holders.
  heap_.free(payload);
}

bool VMGcHeap::collect() {
  if (collecting_) return false;
  collecting_ = true;
  const std::uint32_t elapsed = elapsedFrame_;
  elapsedFrame_ = 0;
  mark();
  const bool freed = heap_.sweep();
  ++statistics_.executeCount;
  statistics_.prevGCTime = 0.0f;
  statistics_.prevElapsedFrame = elapsed + 1;
  collecting_ = false;
  return freed;
}

void VMGcHeap::markWord(std::uint64_t value) {
  if (!heap_.isBlock(value)) return;
  void* payload = reinterpret_cast<void*>(static_cast<std::uintptr_t>(value));
  VMObjectHeader* header = VMObjectHeader::of(payload);
  if (header->flags & kObjectMarked) return;
  header->flags |= kObjectMarked;
  if (header->flags & kObjectOpaque) return;
  if (markTop_ < markDepth_) markStack_[markTop_++] = payload;
  else markOverflow_ = true;
}

void VMGcHeap::markRange(const std::uint64_t* words, std::uint64_t count) {
  for (std::uint64_t i = 0; i < count; ++i) markWord(words[i]);
  drain();
}

void VMGcHeap::drain() {
  while (markTop_ > 0) {
    scanPayload(markStack_[--markTop_]);
  }
}

void VMGcHeap::scanPayload(void* payload) {
  const auto* words = static_cast<const std::uint64_t*>(payload);
  const std::uint64_t count = heap_.scanExtent(payload) / 8;
  for (std::uint64_t i = 0; i < count; ++i) markWord(words[i]);
}

void VMGcHeap::markRunner(VMRunner* runner) {
  const std::uint32_t count = runner->registerCount();
  const VMFrame& live = runner->liveFrame();
  std::uint32_t top = live.top;
  // Arguments pushed for an entry call that has not started, or for the native entry running now,
  // lie above the live frame.
  if ((runner->hasPendingEntry() || runner->isExecuting()) && runner->pushIndex() > top) top = runner->pushIndex();
  if (top > count) top = count;
  const std::uint32_t upper = live.upperLimit < count ? live.upperLimit : count;
  const auto* registers = reinterpret_cast<const std::uint64_t*>(runner->stackSlot(0));
  markRange(registers, top);
  markRange(registers + upper, count - upper);
}

// Static arrays and structs live in storage of their own, which the field's word points at.
bool VMGcHeap::hasOwnStorage(const VMField* field) const {
  if (!field->typeName) return false;
  if (isArrayTypeName(field->typeName)) return true;
  if (typeWordSize(field->typeName, std::strlen(field->typeName)) != 0) return false;
  const VMObjectType* type = vm_->findTypeByName(field->typeName);
  return type && (type->kind == kKindPod || type->kind == kKindStruct);
}

void VMGcHeap::markStatics() {
  vm_->variables().forEach([&](std::uint32_t, std::uint64_t value) {
    const VMField* field = reinterpret_cast<const VMField*>(static_cast<std::uintptr_t>(value));
    if (!(field->flags & kFieldReferences)) return;
    if (!hasOwnStorage(field)) {
      markRange(&field->storage, 1);
      return;
    }
    // Allocated at link, over the size of the type name.
    const std::int64_t size = vm_->sizeOf(field->typeName, true, {}, true);
    if (field->storage != 0 && size > 0) {
      markRange(reinterpret_cast<const std::uint64_t*>(static_cast<std::uintptr_t>(field->storage)),
                static_cast<std::uint64_t>(size) / 8);
    }
  });
}

void VMGcHeap::mark() {
  for (VMRunner* runner = vm_->firstRunner(); runner; runner = runner->next()) {
    if (runner->owner().isValid()) runner->setDeferredMark(true);
    else markRunner(runner);
  }
  markStatics();
  pins_.forEach([&](void* object) {
    markWord(reinterpret_cast<std::uintptr_t>(object));
    drain();
  });
  // Runners owned by objects count once their owner is marked; owners may hang on other owned runners.
  for (bool scanned = true; scanned;) {
    rescanOverflow();
    scanned = false;
    for (VMRunner* runner = vm_->firstRunner(); runner; runner = runner->next()) {
      if (!runner->deferredMark() || !isMarked(runner->owner().get())) continue;
      runner->setDeferredMark(false);
      markRunner(runner);
      scanned = true;
    }
  }
}

bool VMGcHeap::isMarked(void* payload) const {
  return heap_.isBlock(reinterpret_cast<std::uintptr_t>(payload)) &&
         (VMObjectHeader::of(payload)->flags & kObjectMarked) != 0;
}

void VMGcHeap::rescanOverflow() {
  while (markOverflow_) {
    markOverflow_ = false;
    heap_.forEachLiveBlock([&](void* payload) {
      if ((VMObjectHeader::of(payload)->flags & (kObjectMarked | kObjectOpaque)) != kObjectMarked) return;
      scanPayload(payload);
      drain();
    });
  }
}

void VMGcHeap::runFinalizer(void* payload) {
  const VMObjectType* type = VMObjectHeader::of(payload)->objectType();
  if (!type || !(type->flags & kTypeFinalizer) || type->functionCount == 0) return;
  VMFunction* finalizer = type->functions[type->functionCount - 1];
  if (!finalizer->isScriptCode()) {
    if (!finalizer->native) return;
    // Natives take `this` in slot 0 of a window just above the runner's live frame.
    std::optional<VMRunner> temporary;
    VMRunner* runner = vm_->linkRunner();
    if (!runner) runner = &temporary.emplace(vm_, 1);
    const std::uint32_t top = runner->stackTop();
    // A frame that reaches the upper area leaves no window: callNative reports it and calls nothing.
    if (top < runner->liveFrame().upperLimit) runner->stackSlot(top)->setPointer(payload);
    runner->callNative(top - runner->liveFrame().base, finalizer);
    return;
  }
  VMRunner runner(vm_, kFinalizerRegisters);
  runner.setRunWhenHalted(true);
  runner.setEntryFunction(VMFunctionRef{finalizer, finalizer->module});
  runner.pushObject(VMObjectRef::make(payload));
  runner.run();
}

}  // namespace talavm
