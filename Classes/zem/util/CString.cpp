/*
 * Thin wrappers over the C string library.
 */
#include "zem/util/CString.h"

#include <cstdio>
#include <cstring>

namespace zem::util {

int StrCompare(const char* a, const char* b) { return std::strcmp(a, b); }

std::size_t StrLength(const char* s) { return std::strlen(s); }

void StrCopy(char* dst, const char* src, std::size_t capacity) {
  if (capacity == 0) return;
  std::strncpy(dst, src, capacity);
  // strncpy writes no terminator when src has capacity or more characters; this store adds one.
  dst[capacity - 1] = '\0';
}

int StrFormatV(char* buffer, std::size_t capacity, va_list args, const char* format) {
  return std::vsnprintf(buffer, capacity, format, args);
}

}  // namespace zem::util
