#pragma once

#include <cstdarg>
#include <cstddef>

namespace talavm {

// C-string helpers of the loader, linker, runner and library.

int strCompare(const char* a, const char* b);
std::size_t strLength(const char* s);
// strncpy of at most n characters (the rest of the n padded with NUL), then NUL at dst[n - 1]:
// at most n - 1 characters survive. n = 0 writes nothing.
void strCopyBounded(char* dst, const char* src, std::size_t n);
// Appends what fits in a buffer of capacity characters (always terminated); returns the new length.
std::size_t strAppendBounded(char* dst, const char* src, std::size_t capacity);
// capacity - strlen(s) - 1: the characters that can still be appended.
int strRoom(const char* s, std::size_t capacity);
int strFormatV(char* buffer, std::size_t size, std::va_list args, const char* format)
    __attribute__((format(printf, 4, 0)));
// Unbounded: the caller guarantees room.
void strCopy(char* dst, const char* src);
void strConcat3(char* dst, const char* a, const char* b, const char* c);
// Index of the first c in s, -1 when there is none.
int strFindChar(const char* s, char c);
// Writes NUL at index i and answers the text behind it.
char* strCut(char* buffer, std::size_t i);
// '0' to '9' only.
bool isDigit(int c);

std::size_t wstrLength(const char16_t* s);
// The difference of the first differing units, or 0 when both end together.
int wstrCompare(const char16_t* a, const char16_t* b);
// Copies units up to and including the terminator, never more than capacity units: a longer source
// is cut and terminated at capacity - 1. capacity 0 writes nothing.
void wstrCopy(char16_t* dst, std::size_t capacity, const char16_t* src);

}  // namespace talavm
