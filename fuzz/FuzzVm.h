#pragma once

// The VM as the fuzz targets build it: malloc allocators, silent reports and hooks, no collector
// (nothing runs), and the extern thunk and module hook that the seed archives name.

#include <cstdint>
#include <cstdlib>

#include "talavm/NameHash.h"
#include "talavm/TalaSetting.h"
#include "talavm/VMCore.h"
#include "talavm/VMExternTable.h"

namespace fuzzvm {

// Names the seed archives use for their extern function and module hook.
constexpr const char* kExternClass = "Seed.Native";
constexpr const char* kExternDeclaration = "int call(int)";

inline void* mallocBytes(std::uint64_t bytes) { return std::malloc(bytes); }
inline void freeBytes(void* p) { std::free(p); }
inline void silentHook() {}
inline void externThunk(talavm::VMCallContext*) {}
inline void moduleHook(talavm::VMCore*, talavm::VMModule*) {}

struct Settings {
  Settings() {
    settings.setAllocator(&mallocBytes, &freeBytes);
    settings.setRunnerAllocator(&mallocBytes, &freeBytes);
    settings.setErrorHook(&silentHook);
    settings.setFatalHook(&silentHook);
  }
  talavm::TalaSetting settings;
};

struct Externs {
  explicit Externs(talavm::VMCore& core) : table(core.allocator(), 4) {
    table.insert(talavm::functionHash(kExternClass, kExternDeclaration), &externThunk);
    table.insert(talavm::nameHash(kExternClass), &moduleHook);
  }
  talavm::VMExternTable table;
};

}  // namespace fuzzvm
