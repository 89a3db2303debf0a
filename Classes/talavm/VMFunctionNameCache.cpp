/*
 * Copies a found name and its function into the entry chosen by the name's address, replacing
 * whatever that entry held.
 */
#include "talavm/VMFunctionNameCache.h"

#include <cstdint>
#include <cstring>

namespace talavm {

void VMFunctionNameCache::remember(const char* name, VMFunction* function, std::uint64_t version) {
  const std::size_t length = std::strlen(name);
  // The copy needs room for the terminator.
  if (length >= kNameRoom) return;
  Entry& entry = entries_[slotOf(name)];
  std::memcpy(entry.name, name, length + 1);
  entry.function = function;
  entry.version = version;
}

}  // namespace talavm
