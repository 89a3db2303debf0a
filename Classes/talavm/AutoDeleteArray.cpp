/*
 * Implements the owning array's script methods on top of the plain array's storage. add marks an
 * object scoped when the element type owns its elements. deleteAt, remove, removeAtIndex, clear
 * and finalize each free owned objects through the collector. finalize clears before it frees the
 * storage, because the deletions read the slots.
 */
#include "talavm/AutoDeleteArray.h"

#include "talavm/ReportError.h"
#include "talavm/VMCallContext.h"
#include "talavm/VMCore.h"
#include "talavm/VMGcHeap.h"

namespace talavm {

namespace {

constexpr const char* kClassName = "Tala.AutoDeleteArray";

void deleteObject(VMCallContext* context, std::uint64_t object) {
  context->runner()->vm()->gcFree(reinterpret_cast<void*>(static_cast<std::uintptr_t>(object)));
}

}  // namespace

void AutoDeleteArray::add(VMCallContext* context) {
  // A full array grows first; if growth fails, the value is dropped and nothing is marked.
  if (count_ >= capacity_ && !grow(context, kClassName)) return;
  const std::uint64_t value = context->regValue(1);
  VMGcHeap* collector = context->runner()->vm()->collector();
  // Only a live collected object can be owned; its header is the only memory written.
  if (value != 0 && ownsElements() && collector && collector->heap().isBlock(value)) {
    VMObjectHeader* header = VMObjectHeader::of(reinterpret_cast<void*>(static_cast<std::uintptr_t>(value)));
    // An object that is already marked scoped is reported and not added, so no object gets a
    // second owner.
    if (header->flags & kObjectScoped) {
      reportError(kMessageError,
                  formatMessage("Tala.AutoDeleteArray.add(): Already scope %s", describeElement(value).c_str()).c_str(),
                  context->messageContext());
      return;
    }
    header->flags |= kObjectScoped;
  }
  set(count_++, value);
}

void AutoDeleteArray::deleteAt(VMCallContext* context, std::uint32_t i) {
  const std::uint64_t object = get(i);
  if (object == 0) return;
  set(i, 0);
  if (ownsElements()) deleteObject(context, object);
}

void AutoDeleteArray::removeAndDelete(VMCallContext* context, std::uint32_t i) {
  // The array is settled before the object's finalizer runs: it may use this array.
  const std::uint64_t object = get(i);
  // Nulling slot count_ after removeAt leaves no value beyond the remaining elements.
  removeAt(i);
  set(count_, 0);
  if (object != 0 && ownsElements()) deleteObject(context, object);
}

void AutoDeleteArray::clear(VMCallContext* context) {
  // deleteAt skips null slots, so nulls that were added or left behind by deleteAt are passed
  // over.
  for (std::uint32_t i = 0; i < count_; ++i) deleteAt(context, i);
  count_ = 0;
}

void AutoDeleteArray::index(VMCallContext* context) const { reportingIndex(context, kClassName); }

void AutoDeleteArray::remove(VMCallContext* context) {
  const std::uint64_t value = context->regValue(1);
  const std::int32_t found = find(value);
  if (found < 0) {
    reportError(kMessageError,
                formatMessage("Tala.Array.remove(in Element): Not found %s", describeElement(value).c_str()).c_str(),
                context->messageContext());
    return;
  }
  removeAndDelete(context, static_cast<std::uint32_t>(found));
}

void AutoDeleteArray::removeAtIndex(VMCallContext* context) {
  const std::int32_t index = context->argInt(1);
  if (checkIndex(index, count_)) removeAndDelete(context, static_cast<std::uint32_t>(index));
}

void AutoDeleteArray::finalize(VMCallContext* context) {
  clear(context);
  freeStorage(context);
}

}  // namespace talavm
