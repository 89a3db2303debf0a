#include "talavm/VMHashMap.h"

#include "talavm/RecordAlloc.h"

namespace talavm {

VMHashMap::VMHashMap(IAllocator* allocator, std::uint32_t bucketCount) : allocator_(allocator) {
  const std::uint32_t count = bucketCount ? bucketCount : 1;
  buckets_ = allocateZeroed<Entry*>(allocator_, count);
  if (buckets_) bucketCount_ = count;
}

VMHashMap::~VMHashMap() { release(); }

void VMHashMap::release() {
  ++version_;
  for (std::uint32_t i = 0; i < bucketCount_; ++i) {
    for (Entry* entry = buckets_[i]; entry;) {
      Entry* next = entry->next;
      allocator_->free(entry);
      entry = next;
    }
  }
  freeArray(allocator_, buckets_);
  buckets_ = nullptr;
  bucketCount_ = 0;
  count_ = 0;
}

const VMHashMap::Entry* VMHashMap::find(std::uint32_t key) const {
  if (bucketCount_ == 0) return nullptr;
  for (const Entry* entry = buckets_[bucketOf(key)]; entry; entry = entry->next) {
    if (entry->key == key) return entry;
  }
  return nullptr;
}

void VMHashMap::insert(std::uint32_t key, std::uint64_t value) {
  if (bucketCount_ == 0) return;  // the allocator gave no bucket array
  ++version_;
  Entry*& head = buckets_[bucketOf(key)];
  Entry* entry = head;
  while (entry && entry->key != key) entry = entry->next;
  if (entry) {
    entry->value = value;
  } else {
    entry = static_cast<Entry*>(allocator_->allocate(sizeof(Entry)));
    if (!entry) return;
    *entry = Entry{key, value, head};
    head = entry;
  }
  ++count_;
  if (count_ >= bucketCount_) grow();
}

void VMHashMap::grow() {
  const std::uint32_t newCount = bucketCount_ * 2;
  Entry** newBuckets = allocateZeroed<Entry*>(allocator_, newCount);
  if (!newBuckets) return;  // keep the old table; chains just get longer
  ++version_;
  // Old buckets in index order, each chain from its head, each entry pushed at the head of its new
  // chain: the same chains as inserting the entries anew, without allocating them again.
  std::uint32_t moved = 0;
  for (std::uint32_t i = 0; i < bucketCount_; ++i) {
    for (Entry* entry = buckets_[i]; entry;) {
      Entry* next = entry->next;
      Entry*& head = newBuckets[entry->key % newCount];
      entry->next = head;
      head = entry;
      ++moved;
      entry = next;
    }
  }
  freeArray(allocator_, buckets_);
  buckets_ = newBuckets;
  bucketCount_ = newCount;
  count_ = moved;
}

}  // namespace talavm
