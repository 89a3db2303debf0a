/*
 * Builds registered native types, releases everything a type holds through its own allocator,
 * appends functions up to a fixed capacity and follows base arrays to answer subclass questions.
 */
#include "talavm/VMObjectType.h"

#include "talavm/NameHash.h"
#include "talavm/RecordAlloc.h"
#include "talavm/VMEnumList.h"
#include "talavm/VMField.h"
#include "talavm/VMFunction.h"

namespace talavm {

VMObjectType::VMObjectType(IAllocator* allocator, const char* name, std::uint32_t kind,
                           std::uint8_t flags, std::uint32_t methodCapacity)
    : allocator(allocator), name(name), hash(nameHash(name)), kind(kind), flags(flags) {
  // When this allocation fails the capacity stays 0, so every later appendFunction answers false
  // instead of writing through a null array.
  functions = allocateZeroed<VMFunction*>(allocator, methodCapacity);
  if (functions) functionCapacity = methodCapacity;
  // Marks the base array as the type's own so the destructor frees it; a type built from a Record
  // frees it only when the record's flags carry this bit.
  if (kind == kKindClass) this->flags |= kTypeOwnsBases;
}

VMObjectType::~VMObjectType() {
  destroyRecord(allocator, enumList);
  if (flags & kTypeOwnsBases) freeArray(allocator, bases);
  for (std::uint32_t i = 0; i < functionCount; ++i) destroyRecord(allocator, functions[i]);
  freeArray(allocator, functions);
  for (std::uint32_t i = 0; i < fieldCount; ++i) destroyRecord(allocator, fields[i]);
  freeArray(allocator, fields);
}

bool VMObjectType::appendFunction(VMFunction* function) {
  if (functionCount >= functionCapacity) return false;
  functions[functionCount++] = function;
  return true;
}

// Base arrays are checked at link to be free of cycles, so the walk ends.
bool VMObjectType::isSubclassOf(const VMObjectType* other) const {
  for (std::uint32_t i = 0; i < baseCount && bases != nullptr; ++i) {
    // Bases are matched by hash, not by pointer, so a base whose hash equals other's hash counts
    // even when it is a different record.
    if (bases[i]->hash == other->hash || bases[i]->isSubclassOf(other)) return true;
  }
  return false;
}

}  // namespace talavm
