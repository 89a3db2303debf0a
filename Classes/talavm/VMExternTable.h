#pragma once

#include <cstdint>

#include "talavm/IAllocator.h"
#include "talavm/VMBase.h"
#include "talavm/VMHashMap.h"
#include "talavm/VMNativeFunc.h"

namespace talavm {

class VMCore;
class VMModule;

// Called when the module whose first class has the hash it is filed under gets linked.
using VMModuleHook = void (*)(VMCore* core, VMModule* module);

// Native pointers that the host hands to the linker, by 32-bit name hash: the thunk of each script
// function declared extern, and hooks run when a module is linked.
class VMExternTable : public VMBase {
public:
  // A bucket count of 0 builds one bucket.
  VMExternTable(IAllocator* allocator, std::uint32_t bucketCount) : map_(allocator, bucketCount) {}

  void insert(std::uint32_t hash, VMNativeFunc thunk) { map_.insert(hash, toValue(thunk)); }
  void insert(std::uint32_t hash, VMModuleHook hook) { map_.insert(hash, toValue(hook)); }

  // The pointer filed under the hash, or null.
  const VMHashMap::Entry* find(std::uint32_t hash) const { return map_.find(hash); }
  VMNativeFunc thunk(std::uint32_t hash) const { return fromValue<VMNativeFunc>(hash); }
  VMModuleHook moduleHook(std::uint32_t hash) const { return fromValue<VMModuleHook>(hash); }

private:
  template <class F>
  static std::uint64_t toValue(F function) {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(function));
  }
  template <class F>
  F fromValue(std::uint32_t hash) const {
    const VMHashMap::Entry* entry = map_.find(hash);
    return entry ? reinterpret_cast<F>(static_cast<std::uintptr_t>(entry->value)) : nullptr;
  }

  VMHashMap map_;
};

}  // namespace talavm
