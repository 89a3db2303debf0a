#pragma once

namespace zem::util {

[[noreturn]] void failIndex(int index, int limit);

// Element accesses that hand out a reference or an address check their index here: an index outside
// 0 .. limit - 1 stops the program rather than touching memory outside the array.
inline void checkIndex(int index, int limit) {
  if (index < 0 || index >= limit) failIndex(index, limit);
}

}  // namespace zem::util
