#pragma once

#include <cstdint>

#include "talavm/VMBase.h"
#include "talavm/VMNativeFunc.h"

namespace talavm {

class VMModule;

// Function flags, as compiled into an archive's function records.
enum VMFunctionFlag : std::uint8_t {
  kFunctionExported = 0x01,
  kFunctionExportedToo = 0x04,  // either export bit lets native code find the function by name
  kFunctionNothingToRun = 0x08,
  kFunctionExtern = 0x40,       // the entry is a native thunk bound at link
  kFunctionHasResult = 0x80,    // slot 0 of the register window is the result slot
};

// One callable: script code in a module's image, a registered native thunk, or an extern script
// function bound to a thunk at link.
class VMFunction : public VMBase {
public:
  // A registered native member: `declaration` is kept by pointer.
  VMFunction(VMModule* owner, const char* declaration, std::uint32_t key, VMNativeFunc thunk)
      : module(owner), name(declaration), hash(key), native(thunk), isNative(1) {}
  // A function of a loaded module; `entry` is its code block, or null for an extern one.
  VMFunction(VMModule* owner, const char* declaration, std::uint32_t key, const std::uint8_t* entry,
             std::uint8_t functionFlags)
      : module(owner), name(declaration), hash(key), code(entry), flags(functionFlags) {}

  bool isScriptCode() const { return !isNative && !(flags & kFunctionExtern); }
  bool isExported() const { return (flags & (kFunctionExported | kFunctionExportedToo)) != 0; }

  VMModule* module;
  const char* name;  // the declaration text
  std::uint32_t hash;
  const std::uint8_t* code = nullptr;  // script code: the code block (4-byte head, then instructions)
  VMNativeFunc native = nullptr;       // native and bound extern functions
  std::uint8_t flags = 0;
  std::uint8_t isNative = 0;
  std::uint8_t isRefused = 0;  // script code that the linker's code check refused: never entered
};

}  // namespace talavm
