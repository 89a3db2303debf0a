/*
 * Builds and frees module records; every type in classes and both arrays are freed through the
 * module's allocator.
 */
#include "talavm/VMModule.h"

#include "talavm/RecordAlloc.h"
#include "talavm/VMImportSlot.h"
#include "talavm/VMObjectType.h"

namespace talavm {

VMModule::VMModule(IAllocator* allocator, VMObjectType* type) : allocator(allocator), kind(kNative) {
  classes = allocateZeroed<VMObjectType*>(allocator, 1);
  // When the array cannot be allocated, classCount stays 0 and the module does not own the type.
  if (classes) {
    classes[0] = type;
    classCount = 1;
  }
}

VMModule::~VMModule() {
  for (std::uint32_t i = 0; i < classCount; ++i) destroyRecord(allocator, classes[i]);
  freeArray(allocator, classes);
  freeArray(allocator, slots);
  translated.release(allocator);
}

VMObjectType* VMModule::findType(std::uint32_t hash) const {
  for (std::uint32_t i = 0; i < classCount; ++i) {
    if (classes[i]->hash == hash) return classes[i];
  }
  return nullptr;
}

}  // namespace talavm
