#pragma once

#include <cstdint>

namespace talavm {

// Where the VM gets its memory. Every record the VM builds comes from one of the three allocators of
// its settings.
class IAllocator {
public:
  virtual ~IAllocator() = default;
  virtual void* allocate(std::uint64_t bytes) = 0;
  virtual void free(void* pointer) = 0;
};

}  // namespace talavm
