/*
 * Adapts an IAllocator to the standard allocator interface, so standard containers take their
 * storage from the VM's allocators. Copies and rebound copies share the one IAllocator, and two
 * adapters compare equal exactly when they share it.
 */
#pragma once

#include <cstddef>
#include <new>

#include "talavm/IAllocator.h"

namespace talavm {

// Lets a standard container take its nodes from one of the VM's allocators.
template <class T>
class VMStdAllocator {
public:
  using value_type = T;

  explicit VMStdAllocator(IAllocator* allocator) : allocator_(allocator) {}
  template <class U>
  VMStdAllocator(const VMStdAllocator<U>& other) : allocator_(other.allocator()) {}

  T* allocate(std::size_t n) {
    void* memory = allocator_->allocate(n * sizeof(T));
    // A null from the IAllocator becomes std::bad_alloc, which is what containers expect from
    // allocate.
    if (!memory) throw std::bad_alloc();
    return static_cast<T*>(memory);
  }
  void deallocate(T* p, std::size_t) { allocator_->free(p); }

  IAllocator* allocator() const { return allocator_; }

  template <class U>
  friend bool operator==(const VMStdAllocator& a, const VMStdAllocator<U>& b) {
    return a.allocator() == b.allocator();
  }

private:
  IAllocator* allocator_;
};

}  // namespace talavm
