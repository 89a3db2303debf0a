/*
 * Wraps a std::vector of Ref pointers and pairs each slot with one reference: every insertion
 * retains, every removal releases, so an object held n times carries n retains from this
 * container. Copies retain every element again, moves hand the pointers over with no change in
 * count, and destruction releases them all through clear. Removal paths take the pointer out of
 * storage before releasing it, because a release can destroy the object and run code that reaches
 * back into the vector. Lookups compare pointers, never object contents.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "base/CCRef.h"
#include "base/ccMacros.h"

namespace cocos2d {

// A std::vector of Ref pointers that retains what it holds: adding retains, removing releases.
template <class T>
class Vector {
 public:
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;
  using reverse_iterator = typename std::vector<T>::reverse_iterator;
  using const_reverse_iterator = typename std::vector<T>::const_reverse_iterator;

  Vector() = default;
  // Capacity is only reserved; the vector starts empty.
  explicit Vector(std::ptrdiff_t capacity) { reserve(capacity); }
  Vector(std::initializer_list<T> list) {
    // Each element goes through pushBack, so a null asserts and each object is retained once.
    for (T object : list) pushBack(object);
  }
  // The copied pointers now belong to two containers, so each object gets one more retain.
  Vector(const Vector& other) : _data(other._data) { addRefForAllObjects(); }
  // The retains travel with the pointers; nothing is retained or released.
  Vector(Vector&& other) noexcept : _data(std::move(other._data)) {}
  ~Vector() {
    // Checked here, where T is complete.
    static_assert(std::is_convertible_v<T, Ref*>, "Vector holds pointers to Ref subclasses only");
    clear();
  }

  Vector& operator=(const Vector& other) {
    if (this != &other) {
      // The copy retains the new elements first. After the swap, the old elements sit in copy and
      // are released when it goes out of scope, so an object present in both vectors never drops
      // to zero in between.
      Vector copy(other);
      swap(copy);
    }
    return *this;
  }
  Vector& operator=(Vector&& other) noexcept {
    if (this != &other) {
      // Releases what this vector held before taking over other's pointers together with their
      // retains.
      clear();
      _data = std::move(other._data);
    }
    return *this;
  }

  iterator begin() { return _data.begin(); }
  const_iterator begin() const { return _data.begin(); }
  iterator end() { return _data.end(); }
  const_iterator end() const { return _data.end(); }
  const_iterator cbegin() const { return _data.cbegin(); }
  const_iterator cend() const { return _data.cend(); }
  reverse_iterator rbegin() { return _data.rbegin(); }
  const_reverse_iterator rbegin() const { return _data.rbegin(); }
  reverse_iterator rend() { return _data.rend(); }
  const_reverse_iterator rend() const { return _data.rend(); }

  void reserve(std::ptrdiff_t n) { _data.reserve(static_cast<std::size_t>(n)); }
  std::ptrdiff_t capacity() const { return static_cast<std::ptrdiff_t>(_data.capacity()); }
  std::ptrdiff_t size() const { return static_cast<std::ptrdiff_t>(_data.size()); }
  bool empty() const { return _data.empty(); }

  std::ptrdiff_t getIndex(T object) const {
    auto it = std::find(_data.begin(), _data.end(), object);
    // Returns CC_INVALID_INDEX (-1) when the pointer is absent.
    return it == _data.end() ? CC_INVALID_INDEX : it - _data.begin();
  }
  const_iterator find(T object) const { return std::find(_data.begin(), _data.end(), object); }
  iterator find(T object) { return std::find(_data.begin(), _data.end(), object); }
  bool contains(T object) const { return find(object) != _data.end(); }

  T at(std::ptrdiff_t index) const {
    CCASSERT(index >= 0 && index < size(), "index out of range in Vector::at");
    return _data[static_cast<std::size_t>(index)];
  }
  T front() const { return _data.front(); }
  T back() const { return _data.back(); }

  // Compares pointer sequences, so distinct objects with equal contents make the vectors unequal.
  bool equals(const Vector& other) const { return _data == other._data; }

  void pushBack(T object) {
    CCASSERT(object != nullptr, "the object should not be nullptr");
    _data.push_back(object);
    // The retain comes after push_back, so it happens only once the slot exists.
    object->retain();
  }
  void pushBack(const Vector& other) {
    for (T object : other._data) pushBack(object);
  }
  void insert(std::ptrdiff_t index, T object) {
    CCASSERT(object != nullptr, "the object should not be nullptr");
    // index == size() is allowed and appends.
    CCASSERT(index >= 0 && index <= size(), "index out of range in Vector::insert");
    _data.insert(_data.begin() + index, object);
    object->retain();
  }

  void popBack() {
    CCASSERT(!_data.empty(), "no objects added");
    T last = _data.back();
    _data.pop_back();
    last->release();
  }
  // Removes the first (or every) occurrence of the object.
  void eraseObject(T object, bool removeAll = false) {
    CCASSERT(object != nullptr, "the object should not be nullptr");
    if (removeAll) {
      for (auto it = _data.begin(); it != _data.end();) {
        if (*it == object) {
          it = _data.erase(it);
          // Each removed occurrence gives back the one retain its slot held.
          object->release();
        } else {
          ++it;
        }
      }
    } else {
      auto it = std::find(_data.begin(), _data.end(), object);
      if (it != _data.end()) {
        _data.erase(it);
        object->release();
      }
    }
  }
  // The element is taken out before it is released, so a destructor running inside sees a consistent vector.
  iterator erase(iterator position) {
    T object = *position;
    auto next = _data.erase(position);
    // The index is taken before the release and the iterator is rebuilt from it afterwards, so the
    // result is formed from _data as it stands after whatever code the release ran.
    std::ptrdiff_t index = next - _data.begin();
    object->release();
    return _data.begin() + index;
  }
  iterator erase(std::ptrdiff_t index) {
    CCASSERT(index >= 0 && index < size(), "index out of range in Vector::erase");
    return erase(_data.begin() + index);
  }
  void clear() {
    std::vector<T> old;
    // Swapping into a local first empties _data before any release, so a destructor that runs
    // meanwhile sees an empty vector.
    old.swap(_data);
    for (T object : old) object->release();
  }

  void replace(std::ptrdiff_t index, T object) {
    CCASSERT(index >= 0 && index < size(), "index out of range in Vector::replace");
    CCASSERT(object != nullptr, "the object should not be nullptr");
    T old = _data[static_cast<std::size_t>(index)];
    // Retaining the new object before releasing the old keeps replace(i, at(i)) from dropping that
    // object's count to zero.
    object->retain();
    _data[static_cast<std::size_t>(index)] = object;
    old->release();
  }
  void swap(Vector& other) { _data.swap(other._data); }
  // Reordering leaves every retain as it was.
  void reverse() { std::reverse(_data.begin(), _data.end()); }

 private:
  void addRefForAllObjects() {
    for (T object : _data) object->retain();
  }

  std::vector<T> _data;
};

}  // namespace cocos2d
