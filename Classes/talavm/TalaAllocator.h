#pragma once

#include "talavm/IAllocator.h"

namespace talavm {

using AllocateCallback = void* (*)(std::uint64_t bytes);
using FreeCallback = void (*)(void* pointer);

// An allocator made of a plain allocate/free pair that the host installs. The VM runs on one thread,
// so it takes no lock.
class TalaAllocator : public IAllocator {
public:
  // Without callbacks nothing is called: allocate answers null and free does nothing.
  void* allocate(std::uint64_t bytes) override { return allocate_ ? allocate_(bytes) : nullptr; }
  void free(void* pointer) override {
    if (free_) free_(pointer);
  }

  void setCallbacks(AllocateCallback allocate, FreeCallback free) {
    allocate_ = allocate;
    free_ = free;
  }
  AllocateCallback allocateCallback() const { return allocate_; }
  FreeCallback freeCallback() const { return free_; }

private:
  AllocateCallback allocate_ = nullptr;
  FreeCallback free_ = nullptr;
};

}  // namespace talavm
