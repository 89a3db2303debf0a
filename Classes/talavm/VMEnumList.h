#pragma once

#include <cstdint>

#include "talavm/IAllocator.h"
#include "talavm/VMBase.h"
#include "talavm/VMHashMap.h"

namespace talavm {

// One named value of an enum; the name points into the archive image.
struct VMEnumEntry : VMBase {
  const char* name;
  std::int32_t value;

  VMEnumEntry(const char* entryName, std::int32_t entryValue) : name(entryName), value(entryValue) {}
};

// The entries of an enum type in declaration order, and a map from each value to the first entry
// that has it (an enum may give several names one value).
class VMEnumList : public VMBase {
public:
  // Room for `capacity` entries, appended in order.
  VMEnumList(IAllocator* allocator, std::uint32_t capacity);
  ~VMEnumList();
  VMEnumList(const VMEnumList&) = delete;
  VMEnumList& operator=(const VMEnumList&) = delete;

  // Takes ownership of the entry; a repeated value keeps the entry that came first. False when the
  // list is full: the caller keeps the entry.
  bool append(VMEnumEntry* entry);
  // The first entry with that value, or null.
  const VMEnumEntry* find(std::int32_t value) const;
  // The first entry with that name (compared byte by byte), or null.
  const VMEnumEntry* findByName(const char* name) const;

  std::uint32_t count() const { return count_; }
  const VMEnumEntry* entry(std::uint32_t i) const { return entries_[i]; }

private:
  IAllocator* allocator_;
  std::uint32_t capacity_;
  std::uint32_t count_ = 0;
  VMEnumEntry** entries_;
  VMHashMap byValue_;
};

}  // namespace talavm
