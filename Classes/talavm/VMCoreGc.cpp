// The VM's side of the collector: allocation with its reports, explicit frees and pins.
#include <cstring>

#include "talavm/FormatMessage.h"
#include "talavm/ReportError.h"
#include "talavm/VMCallContext.h"
#include "talavm/VMCore.h"
#include "talavm/VMGcHeap.h"

namespace talavm {

void* VMCore::gcAlloc(std::uint64_t size, VMObjectType* type, VMMessageContext msgctx) {
  // A missing collector means the settings gave no allocate callback when this VM was built.
  if (!collector_) {
    reportError(kMessageError, "Heap Allocator not set. See 'TalaSetting::setHeapAllocator(alloc, free)'", msgctx);
    return nullptr;
  }
  void* payload = collector_->alloc(size, type);
  if (!payload) {
    reportError(kMessageError,
                formatMessage("VMCore::gcAlloc(size, msgctx): Out of memory. -> size: %d", static_cast<int>(size)).c_str(),
                msgctx);
    return nullptr;
  }
  // Every payload is zeroed here, whatever memory the collector hands back.
  std::memset(payload, 0, size);
  return payload;
}

void VMCore::gcFree(void* object) {
  // Does nothing for a null object or when there is no collector.
  if (collector_ && object) collector_->free(object);
}

void VMCore::disableObject(void* object) {
  if (collector_) collector_->disableObject(object);
}

void VMCore::enableObject(void* object) {
  if (collector_) collector_->enableObject(object);
}

void* gcAllocFor(VMCallContext* context, std::uint64_t size, VMObjectType* type, std::uint64_t flags) {
  void* payload = context->runner()->vm()->gcAlloc(size, type, context->messageContext());
  // Header flags are added only after a successful allocation. Zero flags leave the header as the
  // collector set it.
  if (payload && flags) VMObjectHeader::of(payload)->flags |= flags;
  return payload;
}

}  // namespace talavm
