#pragma once

#include <cstdint>

#include "talavm/FormatMessage.h"
#include "talavm/VMTypeArg.h"

namespace talavm {

class VMCallContext;

// The native data of a "Tala.Array": a growable list of values of one element type in one collected
// block. Values of 4-byte kinds are packed at 4 bytes, inline structs at their own size.
//
// Indexes outside the elements (and first, last, max and min of an empty array) are refused quietly:
// a read yields zero, a write, insertion or removal does nothing, and no byte outside the storage is
// touched.
class Array {
public:
  static constexpr std::uint32_t kDefaultCapacity = 10;

  // Sets up an empty array and allocates its storage; false (the allocator has reported) when the
  // storage cannot be had, or the capacity is not one an array can have.
  bool init(VMCallContext* context, const VMTypeArg& elementType, std::uint32_t capacity);
  // Whether `capacity` elements of the type fit a storage block (at most 2^31 - 1 bytes).
  static bool isValidCapacity(const VMTypeArg& elementType, std::int64_t capacity);

  std::int32_t count() const { return static_cast<std::int32_t>(count_); }
  std::int32_t capacity() const { return static_cast<std::int32_t>(capacity_); }
  bool isEmpty() const { return count_ == 0; }
  const VMTypeArg& elementType() const { return type_; }
  const void* storage() const { return storage_; }

  // Script members: each reads its own slots (a result in slot 0 moves `this` to slot 1).
  void clear(VMCallContext* context);
  void opIndexGet(VMCallContext* context) const;
  void opIndexSet(VMCallContext* context);
  void add(VMCallContext* context);
  void index(VMCallContext* context) const;
  void indexLoose(VMCallContext* context) const;
  void isExist(VMCallContext* context) const;
  void insert(VMCallContext* context);
  void remove(VMCallContext* context);
  void removeAtIndex(VMCallContext* context);
  void compactAssign(VMCallContext* context);
  void first(VMCallContext* context) const;
  void last(VMCallContext* context) const;
  void max(VMCallContext* context) const;
  void min(VMCallContext* context) const;
  void sum(VMCallContext* context) const;
  // "~this()": frees the storage.
  void finalize(VMCallContext* context);

  // The first index whose element equals the value by the element type's equality, or -1.
  std::int32_t find(std::uint64_t value) const;
  // The text of one value of the element type in messages.
  MessageText describeElement(std::uint64_t value) const;
  // Whether `index` names one of `limit` slots. Never reports.
  static bool checkIndex(std::int32_t index, std::uint32_t limit) {
    return index >= 0 && static_cast<std::uint32_t>(index) < limit;
  }

protected:
  // Doubles the capacity; false after a report naming `className` when that cannot be done.
  bool grow(VMCallContext* context, const char* className);
  // grow, keeping an inline value that points into the old storage pointing at the same element.
  bool growKeeping(VMCallContext* context, const char* className, std::uint64_t* value);
  bool isInside(std::uint64_t address) const;
  // The element at a valid index as a register value (an inline element as its address).
  std::uint64_t get(std::uint32_t i) const;
  void set(std::uint32_t i, std::uint64_t value);
  // Moves the elements behind i one place down and drops the last.
  void removeAt(std::uint32_t i);
  // "index": the first match, or -1 and a report naming `className`.
  void reportingIndex(VMCallContext* context, const char* className) const;
  void storeAt(VMCallContext* context, std::int32_t index) const;
  void freeStorage(VMCallContext* context);
  void* elementAt(std::uint32_t i) const;

  VMTypeArg type_;
  std::uint32_t capacity_;
  std::uint32_t count_;
  void* storage_;

private:
  // add on a full array: grows it first.
  [[gnu::noinline]] void addGrowing(VMCallContext* context, std::uint64_t value);
  bool equals(std::uint64_t element, std::uint64_t value) const;
  bool less(std::uint64_t a, std::uint64_t b) const;
  void extreme(VMCallContext* context, bool greatest) const;
};

}  // namespace talavm
