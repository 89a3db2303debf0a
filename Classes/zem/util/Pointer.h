#pragma once

namespace zem::util {

// Non-owning holder of one pointer: it never retains or deletes what it points to.
template <typename T>
class Pointer {
public:
  void set(T* p) { ptr_ = p; }
  T* get() const { return ptr_; }
  // The held pointer; the holder is empty afterwards.
  T* release() {
    T* p = ptr_;
    ptr_ = nullptr;
    return p;
  }
  void clear() { ptr_ = nullptr; }

private:
  T* ptr_ = nullptr;
};

}  // namespace zem::util
