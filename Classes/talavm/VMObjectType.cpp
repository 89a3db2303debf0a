#include "talavm/VMObjectType.h"

#include "talavm/NameHash.h"
#include "talavm/RecordAlloc.h"
#include "talavm/VMField.h"
#include "talavm/VMFunction.h"

namespace talavm {

VMObjectType::VMObjectType(IAllocator* allocator, const char* name, std::uint32_t kind,
                           std::uint8_t flags, std::uint32_t methodCapacity)
    : allocator(allocator), name(name), hash(nameHash(name)), kind(kind), flags(flags) {
  functions = allocateZeroed<VMFunction*>(allocator, methodCapacity);
  if (functions) functionCapacity = methodCapacity;
  if (kind == kKindClass) this->flags |= kTypeOwnsBases;
}

VMObjectType::~VMObjectType() {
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

}  // namespace talavm
