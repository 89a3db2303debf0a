#pragma once

#include <cstring>
#include <new>
#include <utility>

#include "talavm/IAllocator.h"

namespace talavm {

// Builds a record in memory taken from a VM allocator; null when the allocator gives nothing.
template <class T, class... Args>
T* createRecord(IAllocator* allocator, Args&&... args) {
  void* memory = allocator->allocate(sizeof(T));
  if (!memory) return nullptr;
  return new (memory) T(std::forward<Args>(args)...);
}

template <class T>
void destroyRecord(IAllocator* allocator, T* record) {
  if (!record) return;
  record->~T();
  allocator->free(record);
}

// An array of count zeroed elements of a trivial type; null for count 0 or when the allocator
// gives nothing.
template <class T>
T* allocateZeroed(IAllocator* allocator, std::uint64_t count) {
  if (count == 0) return nullptr;
  void* memory = allocator->allocate(count * sizeof(T));
  if (memory) std::memset(memory, 0, count * sizeof(T));
  return static_cast<T*>(memory);
}

inline void freeArray(IAllocator* allocator, void* array) {
  if (array) allocator->free(array);
}

}  // namespace talavm
