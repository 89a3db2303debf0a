/*
 * Maps native addresses to script class names, and tells collected objects from natives by asking
 * the VM's heap whether the address is one of its blocks. scriptClassName tries the collector
 * first, then the map; pinHeld and unpinHeld act only on collected objects.
 */
#include "nobj/NativeClass.h"

#include <cstdint>
#include <unordered_map>

#include "talavm/VMCore.h"
#include "talavm/VMGcHeap.h"
#include "talavm/VMObjectType.h"

namespace nobj {

namespace {
std::unordered_map<const void*, const char*>& natives() {
  // A function-local static, so the map exists before the first New notes into it.
  static std::unordered_map<const void*, const char*> map;
  return map;
}
}  // namespace

void noteNative(const void* native, const char* className) { natives()[native] = className; }

void forgetNative(const void* native) { natives().erase(native); }

bool isCollected(talavm::VMCore* vm, talavm::VMObjectRef object) {
  // Without a collector, no object counts as collected, so only the map can name it.
  return object.isValid() && vm->collector() != nullptr &&
         vm->collector()->heap().isBlock(reinterpret_cast<std::uintptr_t>(object.get()));
}

const char* scriptClassName(talavm::VMCore* vm, talavm::VMObjectRef object) {
  if (!object.isValid()) return nullptr;
  if (isCollected(vm, object)) {
    const talavm::VMObjectType* type = object.type();
    return type ? type->name : nullptr;
  }
  auto it = natives().find(object.get());
  return it == natives().end() ? nullptr : it->second;
}

}  // namespace nobj

namespace nobj {

void pinHeld(talavm::VMCore* vm, talavm::VMObjectRef object) {
  if (isCollected(vm, object)) vm->disableObject(object.get());
}

void unpinHeld(talavm::VMCore* vm, talavm::VMObjectRef object) {
  if (isCollected(vm, object)) vm->enableObject(object.get());
}

}  // namespace nobj
