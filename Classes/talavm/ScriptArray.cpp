/*
 * Implements Tala.Array's native members over a single collected storage block. init allocates
 * capacity times element size through gcAllocFor, and get and set go through VMTypeArg's load and
 * store, so packing follows the element type. Script members read their arguments from context
 * slots and write results through storeResult, storeInt or storeBool. Growth doubles the capacity
 * into a new block, copies the old one and frees it. growKeeping and insert re-point inline values
 * that are element addresses inside the block being moved. Lookups use a per-kind equality, max
 * and min use an order that exists only for uint, int and float, and misses are reported at error
 * level.
 */
#include "talavm/ScriptArray.h"

#include <cstring>

#include "talavm/CString.h"
#include "talavm/ReportError.h"
#include "talavm/VMCallContext.h"
#include "talavm/VMCore.h"
#include "talavm/VMGcHeap.h"
#include "talavm/VMObjectType.h"

namespace talavm {

namespace {

// Storage blocks stay below 2 GiB, so every byte count fits a signed 32-bit int.
constexpr std::uint64_t kMaxStorageBytes = 0x7FFFFFFF;

// The register value holds a float's bits in its low 32 bits; the upper half is ignored.
float lowFloat(std::uint64_t value) {
  const auto low = static_cast<std::uint32_t>(value);
  float f;
  std::memcpy(&f, &low, sizeof f);
  return f;
}

// The inverse of lowFloat: the float's bits are placed in the low half and the upper 32 bits are
// zero.
std::uint64_t floatBits(float f) {
  std::uint32_t low;
  std::memcpy(&low, &f, sizeof low);
  return low;
}

template <class T>
const T* pointerOf(std::uint64_t value) {
  return reinterpret_cast<const T*>(static_cast<std::uintptr_t>(value));
}

// Element storage is never freed by the sweep; only object-family and struct elements are scanned.
std::uint64_t storageFlags(const VMTypeArg& type) {
  return (type.isObjectFamily() || type.isStruct()) ? kObjectScoped : (kObjectScoped | kObjectOpaque);
}

// Every report in this file is at kMessageError, which through reportError stops the runner and
// fails the VM.
void report(VMCallContext* context, const MessageText& message) {
  reportError(kMessageError, message.c_str(), context->messageContext());
}

}  // namespace

// The capacity is bounded first, so the byte product is formed from a value of at most 2^31 - 1.
// For example, element size 4 with capacity 0x20000000 gives 0x80000000 bytes, which is over the
// limit, so the capacity is refused. Capacity 0 is always refused.
bool Array::isValidCapacity(const VMTypeArg& elementType, std::int64_t capacity) {
  if (capacity < 1 || capacity > static_cast<std::int64_t>(kMaxStorageBytes)) return false;
  return static_cast<std::uint64_t>(capacity) * elementType.elementSize() <= kMaxStorageBytes;
}

// The fields are reset before any check, so a failed init leaves an empty array with no storage
// and capacity 0.
bool Array::init(VMCallContext* context, const VMTypeArg& elementType, std::uint32_t capacity) {
  type_ = elementType;
  capacity_ = 0;
  count_ = 0;
  storage_ = nullptr;
  if (!isValidCapacity(elementType, capacity)) return false;
  const std::uint64_t bytes = std::uint64_t{capacity} * elementType.elementSize();
  // A zero-size element type gets no block, yet still records the capacity.
  if (bytes > 0) {
    storage_ = gcAllocFor(context, bytes, nullptr, storageFlags(elementType));
    if (!storage_) return false;
  }
  capacity_ = capacity;
  return true;
}

void* Array::elementAt(std::uint32_t i) const {
  return static_cast<std::uint8_t*>(storage_) + std::uint64_t{i} * type_.elementSize();
}

std::uint64_t Array::get(std::uint32_t i) const { return storage_ ? type_.loadElement(storage_, i) : 0; }

void Array::set(std::uint32_t i, std::uint64_t value) {
  if (storage_) type_.storeElement(storage_, i, value);
}

// The doubling is done in 64 bits: capacity 10 becomes 20. An array left at capacity 0 doubles to
// 0, fails isValidCapacity and reports.
bool Array::grow(VMCallContext* context, const char* className) {
  const std::uint64_t newCapacity = std::uint64_t{capacity_} * 2;
  const std::uint64_t size = type_.elementSize();
  void* block = nullptr;
  if (isValidCapacity(type_, static_cast<std::int64_t>(newCapacity))) {
    if (newCapacity * size == 0) {
      capacity_ = static_cast<std::uint32_t>(newCapacity);
      return true;
    }
    VMCore* vm = context->runner()->vm();
    // The old block is bracketed by disableObject and enableObject only while the new one is
    // allocated. It is then copied from and freed.
    vm->disableObject(storage_);
    block = gcAllocFor(context, newCapacity * size, nullptr, storageFlags(type_));
    vm->enableObject(storage_);
    if (block) {
      // The whole old capacity is copied, not just the used count.
      std::memcpy(block, storage_, std::uint64_t{capacity_} * size);
      vm->gcFree(storage_);
      storage_ = block;
      capacity_ = static_cast<std::uint32_t>(newCapacity);
      return true;
    }
  }
  report(context, formatMessage("%s: Expansion failed. %d -> %d", className, static_cast<int>(capacity_),
                                static_cast<int>(newCapacity)));
  return false;
}

// The caller must ensure count_ is above zero. Removing the last element only lowers the count;
// for count 5 and i 1, the three elements behind it move down.
void Array::removeAt(std::uint32_t i) {
  const std::uint64_t size = type_.elementSize();
  if (storage_ && i + 1 < count_) std::memmove(elementAt(i), elementAt(i + 1), (count_ - i - 1) * size);
  --count_;
}

void Array::freeStorage(VMCallContext* context) {
  context->runner()->vm()->gcFree(storage_);
  storage_ = nullptr;
}

// Typed elements compare by the full register value, and enums by the low 32 bits. bool compares
// only bit 0. Strings compare by content, and a null string equals only another null.
bool Array::equals(std::uint64_t element, std::uint64_t value) const {
  if (type_.type) {
    // Inline elements are compared by address: a copy never matches.
    if (type_.isEnum()) return static_cast<std::uint32_t>(element) == static_cast<std::uint32_t>(value);
    return element == value;
  }
  switch (type_.kind) {
    case kValueBool: return ((element ^ value) & 1) == 0;
    case kValueUint:
    case kValueInt: return static_cast<std::uint32_t>(element) == static_cast<std::uint32_t>(value);
    case kValueFloat: return lowFloat(element) == lowFloat(value);
    case kValueString: {
      const char* a = pointerOf<char>(element);
      const char* b = pointerOf<char>(value);
      return a && b ? strCompare(a, b) == 0 : a == b;
    }
    case kValueWString: {
      const char16_t* a = pointerOf<char16_t>(element);
      const char16_t* b = pointerOf<char16_t>(value);
      return a && b ? wstrCompare(a, b) == 0 : a == b;
    }
    case kValueObject: return element == value;
    default: return false;
  }
}

// Every other kind has no order, so extreme keeps element 0 for them.
bool Array::less(std::uint64_t a, std::uint64_t b) const {
  if (type_.type) return false;
  switch (type_.kind) {
    case kValueUint: return static_cast<std::uint32_t>(a) < static_cast<std::uint32_t>(b);
    case kValueInt:
      return static_cast<std::int32_t>(static_cast<std::uint32_t>(a)) <
             static_cast<std::int32_t>(static_cast<std::uint32_t>(b));
    case kValueFloat: return lowFloat(a) < lowFloat(b);
    default: return false;
  }
}

std::int32_t Array::find(std::uint64_t value) const {
  for (std::uint32_t i = 0; i < count_; ++i) {
    if (equals(get(i), value)) return static_cast<std::int32_t>(i);
  }
  return -1;
}

// Typed values print as "#<Name:address>". Strings are quoted, with a null string shown as (null),
// and wide strings and objects show only their address.
MessageText Array::describeElement(std::uint64_t value) const {
  const void* pointer = pointerOf<void>(value);
  if (type_.type) return formatMessage("#<%s:%p>", type_.type->name, pointer);
  switch (type_.kind) {
    case kValueBool: return formatMessage("%s", (value & 1) ? "true" : "false");
    case kValueUint: return formatMessage("%u", static_cast<std::uint32_t>(value));
    case kValueInt: return formatMessage("%d", static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
    case kValueFloat: return formatMessage("%f", static_cast<double>(lowFloat(value)));
    case kValueString: {
      const char* text = pointerOf<char>(value);
      return formatMessage("\"%s\"", text ? text : "(null)");
    }
    case kValueWString: return formatMessage("#<wstring:%p>", pointer);
    case kValueObject: return formatMessage("#<object:%p>", pointer);
    default: return formatMessage("%s", "");
  }
}

// An index outside 0 to count - 1 stores a zero result instead of reading.
void Array::storeAt(VMCallContext* context, std::int32_t index) const {
  type_.storeResult(context, checkIndex(index, count_) ? get(static_cast<std::uint32_t>(index)) : 0);
}

// The storage and capacity are kept, so later adds reuse the block.
void Array::clear(VMCallContext*) { count_ = 0; }

// The index is in slot 2 because the result takes slot 0 and `this` takes slot 1.
void Array::opIndexGet(VMCallContext* context) const { storeAt(context, context->argInt(2)); }

// Out-of-range writes are dropped; assignment never grows the array.
void Array::opIndexSet(VMCallContext* context) {
  const std::int32_t index = context->argInt(1);
  if (checkIndex(index, count_)) set(static_cast<std::uint32_t>(index), context->regValue(2));
}

void Array::add(VMCallContext* context) {
  const std::uint64_t value = context->regValue(1);
  // The common case of room left is kept inline; the growing path is a separate noinline function.
  if (count_ < capacity_) [[likely]] {
    set(count_++, value);
    return;
  }
  addGrowing(context, value);
}

void Array::addGrowing(VMCallContext* context, std::uint64_t value) {
  // If growth fails, grow has already reported and the value is dropped.
  if (!growKeeping(context, "Tala.Array", &value)) return;
  set(count_++, value);
}

void Array::insert(VMCallContext* context) {
  const std::int32_t index = context->argInt(1);
  std::uint64_t value = context->regValue(2);
  // Inserting at the count appends.
  if (!checkIndex(index, count_ + 1)) return;
  if (count_ >= capacity_ && !growKeeping(context, "Tala.Array", &value)) return;
  const auto at = static_cast<std::uint32_t>(index);
  const std::uint64_t size = type_.elementSize();
  if (storage_ && at < count_) {
    // An inline value taken from a moved element moves with it.
    if (type_.isInline() && isInside(value) && value >= reinterpret_cast<std::uintptr_t>(elementAt(at))) {
      value += size;
    }
    std::memmove(elementAt(at + 1), elementAt(at), (count_ - at) * size);
  }
  set(at, value);
  ++count_;
}

// The range covers the whole capacity, not only the used elements.
bool Array::isInside(std::uint64_t address) const {
  const auto begin = reinterpret_cast<std::uintptr_t>(storage_);
  return storage_ && address >= begin && address < begin + std::uint64_t{capacity_} * type_.elementSize();
}

bool Array::growKeeping(VMCallContext* context, const char* className, std::uint64_t* value) {
  // An inline value read from this array's own storage must follow it to the new block.
  const bool inside = type_.isInline() && isInside(*value);
  // The offset is taken before grow frees the old block. It is used only when the value was
  // inside.
  const std::uint64_t offset = *value - reinterpret_cast<std::uintptr_t>(storage_);
  if (!grow(context, className)) return false;
  if (inside) *value = reinterpret_cast<std::uintptr_t>(storage_) + offset;
  return true;
}

// -1 is stored as the result before the report, so the caller gets a result even on a miss.
void Array::reportingIndex(VMCallContext* context, const char* className) const {
  const std::uint64_t value = context->regValue(2);
  const std::int32_t found = find(value);
  storeInt(context->resultSlot(), found);
  if (found < 0) {
    report(context, formatMessage("%s.index(in Element): Not found %s", className, describeElement(value).c_str()));
  }
}

void Array::index(VMCallContext* context) const { reportingIndex(context, "Tala.Array"); }

// Same lookup as index, but a miss only yields -1 with no report.
void Array::indexLoose(VMCallContext* context) const { storeInt(context->resultSlot(), find(context->regValue(2))); }

void Array::isExist(VMCallContext* context) const { storeBool(context->resultSlot(), find(context->regValue(2)) >= 0); }

// Only the first matching element is removed; a miss is reported and changes nothing.
void Array::remove(VMCallContext* context) {
  const std::uint64_t value = context->regValue(1);
  const std::int32_t found = find(value);
  if (found < 0) {
    report(context, formatMessage("Tala.Array.remove(in Element): Not found %s", describeElement(value).c_str()));
    return;
  }
  removeAt(static_cast<std::uint32_t>(found));
}

// Unlike remove, an out-of-range index is ignored without a report.
void Array::removeAtIndex(VMCallContext* context) {
  const std::int32_t index = context->argInt(1);
  if (checkIndex(index, count_)) removeAt(static_cast<std::uint32_t>(index));
}

void Array::compactAssign(VMCallContext* context) {
  if (!type_.isObjectFamily() && !type_.isRawptr()) {
    report(context, formatMessage("Tala.Array.compact(): Can't compact type"));
    return;
  }
  // Walking from the end keeps unvisited indexes stable. [a,0,0,b]: b is kept, index 2 is removed,
  // then index 1, leaving [a,b].
  for (std::uint32_t i = count_; i > 0; --i) {
    if (get(i - 1) == 0) removeAt(i - 1);
  }
}

void Array::first(VMCallContext* context) const { storeAt(context, 0); }

void Array::last(VMCallContext* context) const { storeAt(context, static_cast<std::int32_t>(count_) - 1); }

// An empty array yields zero. Because less is strict, ties keep the earliest element.
void Array::extreme(VMCallContext* context, bool greatest) const {
  if (!checkIndex(0, count_)) {
    type_.storeResult(context, 0);
    return;
  }
  std::uint64_t held = get(0);
  for (std::uint32_t i = 1; i < count_; ++i) {
    const std::uint64_t candidate = get(i);
    if (greatest ? less(held, candidate) : less(candidate, held)) held = candidate;
  }
  type_.storeResult(context, held);
}

void Array::max(VMCallContext* context) const { extreme(context, true); }

void Array::min(VMCallContext* context) const { extreme(context, false); }

void Array::sum(VMCallContext* context) const {
  std::uint64_t total = 0;
  // Integers add in 32-bit unsigned arithmetic, so overflow wraps. Floats add in single precision
  // and go back as bits in the low half.
  if (type_.isPrimitive() && (type_.kind == kValueUint || type_.kind == kValueInt)) {
    std::uint32_t acc = 0;
    for (std::uint32_t i = 0; i < count_; ++i) acc += static_cast<std::uint32_t>(get(i));
    total = acc;
  } else if (type_.isPrimitive() && type_.kind == kValueFloat) {
    float acc = 0.0f;
    for (std::uint32_t i = 0; i < count_; ++i) acc += lowFloat(get(i));
    total = floatBits(acc);
  }
  // Types without an addition (an inline struct included) yield zero, all bits clear.
  type_.storeResult(context, total);
}

void Array::finalize(VMCallContext* context) { freeStorage(context); }

}  // namespace talavm
