#pragma once

#include <new>
#include <utility>

#include "zem/util/NonCopyable.h"

namespace zem::util {

// Holds at most one T, built inside its own storage instead of on the heap. Not copyable: the pointer
// refers to this object's own storage.
template <typename T>
class InPlace : private NonCopyable {
public:
  InPlace() = default;
  ~InPlace() { reset(); }

  // Destroys the held object, if any, and builds a new one from args.
  template <typename... Args>
  T& emplace(Args&&... args) {
    reset();
    ptr_ = ::new (static_cast<void*>(storage_)) T(std::forward<Args>(args)...);
    return *ptr_;
  }
  void reset() {
    if (ptr_ == nullptr) return;
    T* p = ptr_;
    ptr_ = nullptr;
    p->~T();
  }
  bool has() const { return ptr_ != nullptr; }
  // The held object, or null.
  T* get() const { return ptr_; }

private:
  T* ptr_ = nullptr;
  alignas(T) unsigned char storage_[sizeof(T)];
};

}  // namespace zem::util
