// Tests any bytes as a stored copy of the save record: only the record buffer may be written, and a
// copy is accepted only when it passes every check.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "save/SaveEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> entry(data, data + size);
  for (std::uint32_t best : {0u, 1u, 0xFFFFFFFEu}) {
    save::SaveData record{};
    const save::EntryCheck check = save::checkEntry(entry.empty() ? nullptr : entry.data(), entry.size(), best, record);
    if (check == save::EntryCheck::Accepted || check == save::EntryCheck::NotNewer) {
      const bool sound = size == save::SaveData::kSize && std::memcmp(&record, entry.data(), size) == 0 &&
                         record.isValid && record.version == 1 && record.serial != 0 &&
                         record.checksum == record.computeChecksum();
      if (!sound || (check == save::EntryCheck::Accepted) != (record.serial > best)) std::abort();
    }
  }
  return 0;
}
