// Native registration: every script-visible native type and member is declared to the VM here, keyed
// by the hashes that the linker later resolves an archive's imports against.
#include "talavm/FormatMessage.h"
#include "talavm/NameHash.h"
#include "talavm/RecordAlloc.h"
#include "talavm/ReportError.h"
#include "talavm/VMCore.h"
#include "talavm/VMFunction.h"
#include "talavm/VMObjectType.h"

namespace talavm {

// Returns null after any failed step, so callers only need that check; the type gets room for
// settings_->methodsPerClass() functions, a limit that addNativeFunction enforces later.
VMObjectType* VMCore::addNativeType(const char* name, std::uint32_t kind, std::uint8_t flags) {
  VMObjectType* type = createRecord<VMObjectType>(allocator(), allocator(), name, kind, flags,
                                                  settings_->methodsPerClass());
  if (!type) return nullptr;
  VMModule* module = createRecord<VMModule>(allocator(), allocator(), type);
  if (!module) {
    destroyRecord(allocator(), type);
    return nullptr;
  }
  if (!modules_.append(module)) {
    destroyRecord(allocator(), module);
    return nullptr;
  }
  // A second registration of a name takes over the map entry; the earlier module stays in the array.
  nativeTypes_.insertPointer(type->hash, module);
  return type;
}

void VMCore::registerClass(const char* name, std::uint64_t size, std::uint8_t flags) {
  // Only a class also stores its size on the type record; all three register calls file the size
  // in typeSizes_ under the type's hash.
  VMObjectType* type = addNativeType(name, kKindClass, flags);
  if (!type) return;
  type->size = static_cast<std::int64_t>(size);
  typeSizes_.insert(type->hash, size);
}

void VMCore::registerStruct(const char* name, std::uint64_t size) {
  if (VMObjectType* type = addNativeType(name, kKindPod, 0)) typeSizes_.insert(type->hash, size);
}

void VMCore::registerRawptr(const char* name, std::uint64_t size) {
  if (VMObjectType* type = addNativeType(name, kKindRawptr, 0)) typeSizes_.insert(type->hash, size);
}

VMModule* VMCore::findNativeModule(const char* name) const {
  return nativeTypes_.findPointer<VMModule>(nameHash(name));
}

void VMCore::registerMethod(const char* className, const char* declaration, VMNativeFunc thunk) {
  VMModule* module = findNativeModule(className);
  // An unknown class name is reported together with the declaration and the method is dropped, so
  // a class must be registered before its methods.
  if (!module) {
    reportError(kMessageError,
                formatMessage("Type not registered '%s'. %s", className, declaration).c_str(), {});
    return;
  }
  addNativeFunction(module, className, declaration, thunk);
}

void VMCore::registerFunction(const char* name, const char* declaration, VMNativeFunc thunk) {
  VMModule* module = findNativeModule(name);
  // Unlike registerMethod, an unknown name gets a holder type made on the spot, and its module is
  // then looked up again through the map.
  if (!module) {
    if (!addNativeType(name, kKindHolder, 0)) return;
    module = findNativeModule(name);
  }
  addNativeFunction(module, name, declaration, thunk);
}

void VMCore::addNativeFunction(VMModule* module, const char* className, const char* declaration,
                               VMNativeFunc thunk) {
  // The key is computed from both the class name and the whole declaration text; the same pair
  // registered again is what the check below reports.
  const std::uint32_t key = functionHash(className, declaration);
  if (functions_.find(key)) {
    reportError(kMessageFatal,
                formatMessage("Same name function registered twice. %s %s", className, declaration).c_str(),
                {});
  }
  // Functions go on the module's first class, the type made by addNativeType; once its fixed list
  // is full, each further function is reported and dropped.
  VMObjectType* type = module->classes[0];
  if (type->functionCount >= type->functionCapacity) {
    reportError(kMessageError,
                formatMessage("Method list of '%s' is full (%u). %s", className, type->functionCapacity,
                              declaration)
                    .c_str(),
                {});
    return;
  }
  VMFunction* function = createRecord<VMFunction>(allocator(), module, declaration, key, thunk);
  // A failed allocation drops the function without a report.
  if (!function) return;
  type->appendFunction(function);
  // A duplicate key takes over the map entry; both functions stay in their method lists.
  functions_.insertPointer(key, function);
}

void VMCore::registerField(const char* typeName, const char* fieldName, std::uint64_t offset) {
  // Offsets are filed only by the hash of type and field name; the type need not be registered.
  memberOffsets_.insert(memberHash(typeName, fieldName), offset);
}

}  // namespace talavm
