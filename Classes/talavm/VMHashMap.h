#pragma once

#include <cstdint>

#include "talavm/IAllocator.h"
#include "talavm/VMBase.h"

namespace talavm {

// A chained map from a 32-bit name hash to one 64-bit value (a pointer or a number). It never removes
// single entries and doubles its buckets when the inserts since its table was built (overwrites
// included) reach the bucket count, so its load stays below one entry per bucket.
class VMHashMap : public VMBase {
public:
  struct Entry {
    std::uint32_t key;
    std::uint64_t value;
    Entry* next;

    template <class T>
    T* pointer() const {
      return reinterpret_cast<T*>(static_cast<std::uintptr_t>(value));
    }
  };

  // A bucket count of 0 builds one bucket.
  VMHashMap(IAllocator* allocator, std::uint32_t bucketCount);
  ~VMHashMap();
  VMHashMap(const VMHashMap&) = delete;
  VMHashMap& operator=(const VMHashMap&) = delete;

  const Entry* find(std::uint32_t key) const;
  // Overwrites the value of a key already present.
  void insert(std::uint32_t key, std::uint64_t value);
  void insertPointer(std::uint32_t key, const void* pointer) {
    insert(key, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer)));
  }
  template <class T>
  T* findPointer(std::uint32_t key) const {
    const Entry* entry = find(key);
    return entry ? entry->pointer<T>() : nullptr;
  }
  // Doubles the bucket count and moves every entry over; the insert count starts again from the
  // number of entries moved.
  void grow();

  // Every entry as (key, value), buckets in index order, each chain from its head.
  template <class Visit>
  void forEach(Visit visit) const {
    for (std::uint32_t i = 0; i < bucketCount_; ++i) {
      for (const Entry* entry = buckets_[i]; entry; entry = entry->next) visit(entry->key, entry->value);
    }
  }

  std::uint32_t bucketCount() const { return bucketCount_; }
  std::uint32_t insertCount() const { return count_; }
  // Changes with every insert (overwrites included), growth and release: what was found under a
  // version still holds while the version is the same.
  std::uint64_t version() const { return version_; }

private:
  void release();
  // The bucket of a key (bucketCount_ > 0). The settings' bucket counts are powers of two and only
  // double, so every lookup by name takes a mask rather than a division.
  std::uint32_t bucketOf(std::uint32_t key) const {
    return (bucketCount_ & (bucketCount_ - 1)) == 0 ? key & (bucketCount_ - 1) : key % bucketCount_;
  }

  IAllocator* allocator_;
  std::uint32_t count_ = 0;
  Entry** buckets_ = nullptr;
  std::uint32_t bucketCount_ = 0;
  std::uint64_t version_ = 0;
};

}  // namespace talavm
