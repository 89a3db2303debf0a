#pragma once

#include <cstdint>

#include "zem/util/CheckIndex.h"
#include "zem/util/NonCopyable.h"

namespace zem::util {

// Fixed-capacity array that owns the objects it holds and deletes them, last added first, through
// T's virtual destructor. Each object is out of the array before its destructor runs.
template <typename T, int N>
class FixedPtrArray : private NonCopyable {
  static_assert(N > 0);

public:
  FixedPtrArray() = default;
  ~FixedPtrArray() { clear(); }

  int count() const { return count_; }

  // Takes ownership of p. A full array refuses: p is not stored and stays the caller's.
  void add(T* p) {
    if (count_ == N) return;
    items_[count_] = p;
    ++count_;
  }
  // The pointer added last; null when empty.
  T* back() const { return count_ > 0 ? items_[count_ - 1] : nullptr; }
  // Any slot below the capacity; unused slots hold null.
  T* at(int i) const {
    checkIndex(i, N);
    return items_[i];
  }

  void clear() {
    while (count_ > 0) {
      T* p = items_[count_ - 1];
      items_[count_ - 1] = nullptr;
      --count_;
      delete p;
    }
  }

private:
  std::int32_t count_ = 0;
  T* items_[N]{};
};

}  // namespace zem::util
