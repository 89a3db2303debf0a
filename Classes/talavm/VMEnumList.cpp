/*
 * Keeps an enum's entries in an owned array in append order, plus a map from each value to its
 * first entry, so a lookup by value goes through the map while a lookup by name scans the array in
 * order. A failed array allocation sets the capacity to zero, so every append then fails.
 */
#include "talavm/VMEnumList.h"

#include "talavm/CString.h"
#include "talavm/RecordAlloc.h"

namespace talavm {

VMEnumList::VMEnumList(IAllocator* allocator, std::uint32_t capacity)
    : allocator_(allocator),
      capacity_(capacity),
      entries_(allocateZeroed<VMEnumEntry*>(allocator, capacity)),
      byValue_(allocator, capacity) {
  if (entries_ == nullptr) capacity_ = 0;
}

VMEnumList::~VMEnumList() {
  for (std::uint32_t i = 0; i < count_; ++i) destroyRecord(allocator_, entries_[i]);
  freeArray(allocator_, entries_);
}

bool VMEnumList::append(VMEnumEntry* entry) {
  if (count_ >= capacity_) return false;
  entries_[count_++] = entry;
  // find casts the same way, so negative values match too.
  const std::uint32_t key = static_cast<std::uint32_t>(entry->value);
  if (byValue_.find(key) == nullptr) byValue_.insertPointer(key, entry);
  return true;
}

const VMEnumEntry* VMEnumList::find(std::int32_t value) const {
  return byValue_.findPointer<const VMEnumEntry>(static_cast<std::uint32_t>(value));
}

const VMEnumEntry* VMEnumList::findByName(const char* name) const {
  for (std::uint32_t i = 0; i < count_; ++i) {
    if (strCompare(entries_[i]->name, name) == 0) return entries_[i];
  }
  return nullptr;
}

}  // namespace talavm
