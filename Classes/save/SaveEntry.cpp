/*
 * Decides whether one stored entry is a sound record and whether it beats the best serial seen so
 * far; load keeps only an Accepted entry.
 */
#include "save/SaveEntry.h"

#include <cstring>

namespace save {

EntryCheck checkEntry(const unsigned char* bytes, std::size_t size, std::uint32_t best, SaveData& record) {
  if (bytes == nullptr || size == 0) return EntryCheck::Empty;
  // Only an entry exactly 1280 bytes long is copied into `record`.
  if (size != SaveData::kSize) return EntryCheck::Damaged;
  std::memcpy(&record, bytes, SaveData::kSize);
  if (!record.isValid || record.serial == 0 || record.version != SaveData::kVersion ||
      record.computeChecksum() != record.checksum)
    return EntryCheck::Damaged;
  // Equal serials are NotNewer, so the entry read first wins a tie.
  return record.serial > best ? EntryCheck::Accepted : EntryCheck::NotNewer;
}

}  // namespace save
