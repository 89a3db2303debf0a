#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "talavm/VMBase.h"
#include "talavm/VMStdAllocator.h"

namespace talavm {

// How often one object's monitor has been entered and not yet left. The VM runs on one thread, so
// a monitor only counts: entering never blocks.
struct VMMonitorRecord {
  std::uint32_t count = 0;
};

// The per-object monitors behind "Tala.VM" "MonitorEnter" and "MonitorExit": one record per object
// currently entered, records and map nodes taken from the runner allocator.
class VMMonitorTable : public VMBase {
 public:
  explicit VMMonitorTable(IAllocator* allocator);
  // Frees every record still entered.
  ~VMMonitorTable();
  VMMonitorTable(const VMMonitorTable&) = delete;
  VMMonitorTable& operator=(const VMMonitorTable&) = delete;

  // The object's count after the call; 0 when its record could not be allocated.
  std::uint32_t enter(void* object);
  // False, changing nothing, for an object that is not entered; the record goes at count 0.
  bool exit(void* object);
  // 0 for an object that is not entered.
  std::uint32_t count(void* object) const;

 private:
  using Allocator = VMStdAllocator<std::pair<void* const, VMMonitorRecord*>>;

  IAllocator* allocator_;
  std::map<void*, VMMonitorRecord*, std::less<void*>, Allocator> records_;
};

}  // namespace talavm
