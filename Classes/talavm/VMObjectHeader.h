#pragma once

#include <cstdint>

namespace talavm {

class VMObjectType;

enum VMObjectFlag : std::uint64_t {
  kObjectInUse = 0x01,
  kObjectMarked = 0x02,
  kObjectLarge = 0x04,
  kObjectOpaque = 0x08,    // kept alive by references, never scanned
  kObjectScoped = 0x10,    // freed by its owner, not by the sweep
  kObjectRaw = 0x20,       // no type: the type word holds the payload size
  kObjectReleased = 0x40,
};

// The two words just below every collected payload.
struct VMObjectHeader {
  std::uint64_t flags;
  std::uint64_t type;  // the VMObjectType, or the payload size of a raw block

  static VMObjectHeader* of(void* payload) { return static_cast<VMObjectHeader*>(payload) - 1; }
  // Null for a raw block.
  VMObjectType* objectType() const {
    return (flags & kObjectRaw) ? nullptr : reinterpret_cast<VMObjectType*>(static_cast<std::uintptr_t>(type));
  }
};

static_assert(sizeof(VMObjectHeader) == 16);

}  // namespace talavm
