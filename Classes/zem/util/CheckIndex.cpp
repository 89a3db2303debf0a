/*
 * Prints the failing index and the valid range to stderr, then aborts.
 */
#include "zem/util/CheckIndex.h"

#include <cstdio>
#include <cstdlib>

namespace zem::util {

void failIndex(int index, int limit) {
  std::fprintf(stderr, "zem::util: index %d out of range 0..%d\n", index, limit - 1);
  std::abort();
}

}  // namespace zem::util
