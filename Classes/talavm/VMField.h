#pragma once

#include <cstdint>

#include "talavm/VMBase.h"

namespace talavm {

enum VMFieldFlag : std::uint8_t {
  kFieldStatic = 0x01,      // a variable of the class, not part of its instances
  kFieldReferences = 0x02,  // the variable holds object references that the collector marks
};

// A field of a loaded class. The storage word of a static field is the variable itself, or points
// at the storage of a static array or struct.
struct VMField : VMBase {
  const char* name;
  std::uint32_t hash;
  const char* typeName;
  std::uint64_t storage;
  std::uint8_t flags;
};

}  // namespace talavm
