#pragma once

#include <cstdint>

#include "talavm/FormatMessage.h"
#include "talavm/IAllocator.h"
#include "talavm/RecordAlloc.h"
#include "talavm/ReportError.h"
#include "talavm/VMBase.h"

namespace talavm {

// A fixed-capacity array of owned records: destroying the array destroys its records, last first,
// and gives them back to the allocator.
template <class T>
class VMArray : public VMBase {
public:
  VMArray(IAllocator* allocator, std::uint32_t capacity)
      : allocator_(allocator), slots_(allocateZeroed<T*>(allocator, capacity)) {
    if (slots_) capacity_ = capacity;
  }
  ~VMArray() {
    for (std::uint32_t i = count_; i > 0; --i) destroyRecord(allocator_, slots_[i - 1]);
    freeArray(allocator_, slots_);
  }
  VMArray(const VMArray&) = delete;
  VMArray& operator=(const VMArray&) = delete;

  // False, after a level-1 report, when the array is full: the caller keeps the element.
  bool append(T* element) {
    if (count_ >= capacity_) {
      reportError(kMessageError, formatMessage("VMArray: Over capacity %u", capacity_).c_str(), {});
      return false;
    }
    slots_[count_++] = element;
    return true;
  }

  T* operator[](std::uint32_t i) const { return slots_[i]; }
  std::uint32_t count() const { return count_; }
  std::uint32_t capacity() const { return capacity_; }

private:
  IAllocator* allocator_;
  std::uint32_t capacity_ = 0;
  std::uint32_t count_ = 0;
  T** slots_;
};

}  // namespace talavm
