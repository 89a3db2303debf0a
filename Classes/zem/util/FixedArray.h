#pragma once

#include <cstdint>
#include <utility>

#include "zem/util/CheckIndex.h"

namespace zem::util {

// Fixed-capacity array with a count: N slots, entries 0 .. count - 1 live. Slots are value-initialised
// (zeroed for plain types) at construction, and removing entries does not clear the slots they leave.
// Operations that cannot be carried out (full array, index out of range) do nothing.
template <typename T, int N>
class FixedArray {
  static_assert(N > 0);

public:
  FixedArray() = default;

  int count() const { return count_; }
  bool isFull() const { return count_ == N; }
  void clear() { count_ = 0; }

  T& at(int i) {
    checkIndex(i, count_);
    return items_[i];
  }
  const T& at(int i) const {
    checkIndex(i, count_);
    return items_[i];
  }
  // Any slot below the capacity, live or not.
  T* slot(int i) {
    checkIndex(i, N);
    return &items_[i];
  }
  const T* slot(int i) const {
    checkIndex(i, N);
    return &items_[i];
  }

  T* begin() { return items_; }
  T* end() { return items_ + count_; }
  const T* begin() const { return items_; }
  const T* end() const { return items_ + count_; }

  void push(const T& x) {
    if (isFull()) return;
    items_[count_] = x;
    ++count_;
  }

  // Moves the tail up one place; i == count appends. Takes x by value so that an entry of this array
  // can be inserted although the shift overwrites it.
  void insert(int i, T x) {
    if (isFull() || i < 0 || i > count_) return;
    for (int d = count_; d > i; --d) items_[d] = items_[d - 1];
    items_[i] = std::move(x);
    ++count_;
  }

  // Moves the tail down one place; the vacated last slot keeps its old value.
  void removeAt(int i) {
    if (i < 0 || i >= count_) return;
    for (int j = i; j + 1 < count_; ++j) items_[j] = items_[j + 1];
    --count_;
  }

  // The first index holding an entry equal to x, or -1.
  int indexOf(const T& x) const {
    for (int i = 0; i < count_; ++i) {
      if (items_[i] == x) return i;
    }
    return -1;
  }
  bool contains(const T& x) const { return indexOf(x) != -1; }

private:
  std::int32_t count_ = 0;
  T items_[N]{};
};

}  // namespace zem::util
