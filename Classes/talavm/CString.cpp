/*
 * Thin wrappers over the C string functions, plus char16_t versions of length, compare and bounded
 * copy, which loop by hand.
 */
#include "talavm/CString.h"

#include <cstdio>
#include <cstring>

namespace talavm {

int strCompare(const char* a, const char* b) { return std::strcmp(a, b); }

std::size_t strLength(const char* s) { return std::strlen(s); }

void strCopyBounded(char* dst, const char* src, std::size_t n) {
  if (n == 0) return;
  std::strncpy(dst, src, n);
  // strncpy leaves dst unterminated when src has n or more characters, and this line cuts the text
  // to n - 1: n = 4 with src "hello" gives "hel".
  dst[n - 1] = '\0';
}

std::size_t strAppendBounded(char* dst, const char* src, std::size_t capacity) {
  // room is zero or negative when dst is already full, and then nothing is appended. With capacity
  // 8 and dst "abc", room is 4, so at most 4 characters join and strncat writes the terminator at
  // index 7.
  const int room = strRoom(dst, capacity);
  if (room > 0) std::strncat(dst, src, static_cast<std::size_t>(room));
  return std::strlen(dst);
}

int strRoom(const char* s, std::size_t capacity) {
  return static_cast<int>(capacity) - static_cast<int>(std::strlen(s)) - 1;
}

int strFormatV(char* buffer, std::size_t size, std::va_list args, const char* format) {
  return std::vsnprintf(buffer, size, format, args);
}

void strCopy(char* dst, const char* src) { std::strcpy(dst, src); }

void strConcat3(char* dst, const char* a, const char* b, const char* c) {
  dst[0] = '\0';
  std::strcat(dst, a);
  std::strcat(dst, b);
  std::strcat(dst, c);
}

int strFindChar(const char* s, char c) {
  const char* found = std::strchr(s, c);
  // strchr finds the terminator itself when c is NUL; that case answers -1.
  return found && c != '\0' ? static_cast<int>(found - s) : -1;
}

char* strCut(char* buffer, std::size_t i) {
  buffer[i] = '\0';
  return buffer + i + 1;
}

bool isDigit(int c) { return c >= '0' && c <= '9'; }

std::size_t wstrLength(const char16_t* s) {
  std::size_t n = 0;
  while (s[n] != 0) ++n;
  return n;
}

int wstrCompare(const char16_t* a, const char16_t* b) {
  while (*a != 0 && *a == *b) {
    ++a;
    ++b;
  }
  return static_cast<int>(*a) - static_cast<int>(*b);
}

void wstrCopy(char16_t* dst, std::size_t capacity, const char16_t* src) {
  if (capacity == 0) return;
  std::size_t i = 0;
  for (; i + 1 < capacity && src[i] != 0; ++i) dst[i] = src[i];
  dst[i] = 0;
}

}  // namespace talavm
