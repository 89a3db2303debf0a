#pragma once

#include <cstdint>

namespace talavm {

// What one import of a module resolves to at link: zero until then.
struct VMImportSlot {
  std::uint64_t first;
  std::uint64_t second;
};

}  // namespace talavm
