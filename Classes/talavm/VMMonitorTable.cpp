/*
 * Counts nested monitor entries per object address in an ordered map of records. enter creates a
 * record on the first entry, exit removes it when the count drops back to zero, and the destructor
 * frees any records still entered.
 */
#include "talavm/VMMonitorTable.h"

#include "talavm/RecordAlloc.h"

namespace talavm {

VMMonitorTable::VMMonitorTable(IAllocator* allocator)
    : allocator_(allocator), records_(std::less<void*>(), Allocator(allocator)) {}

VMMonitorTable::~VMMonitorTable() {
  for (auto& entry : records_) destroyRecord(allocator_, entry.second);
}

std::uint32_t VMMonitorTable::enter(void* object) {
  auto it = records_.find(object);
  if (it == records_.end()) {
    VMMonitorRecord* record = createRecord<VMMonitorRecord>(allocator_);
    // Nothing is inserted, and the 0 tells the caller the entry failed.
    if (!record) return 0;
    it = records_.emplace(object, record).first;
  }
  return ++it->second->count;
}

bool VMMonitorTable::exit(void* object) {
  auto it = records_.find(object);
  if (it == records_.end()) return false;
  if (--it->second->count == 0) {
    destroyRecord(allocator_, it->second);
    records_.erase(it);
  }
  return true;
}

std::uint32_t VMMonitorTable::count(void* object) const {
  auto it = records_.find(object);
  return it == records_.end() ? 0 : it->second->count;
}

}  // namespace talavm
