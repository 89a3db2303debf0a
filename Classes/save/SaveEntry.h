#pragma once

#include <cstddef>
#include <cstdint>

#include "save/SaveData.h"

namespace save {

// What a stored copy of the record is worth against the best copy accepted so far.
enum class EntryCheck {
  Empty,     // no entry
  Damaged,   // not a record this program wrote: wrong size, not valid, another version, bad checksum, serial 0
  NotNewer,  // a sound record whose serial does not beat the best
  Accepted,
};

// Tests the stored bytes of one entry. `record` receives them when the entry is exactly one record
// long; entries of any other size are Damaged and leave it alone.
EntryCheck checkEntry(const unsigned char* bytes, std::size_t size, std::uint32_t best, SaveData& record);

}  // namespace save
