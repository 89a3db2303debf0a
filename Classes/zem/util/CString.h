#pragma once

#include <cstdarg>
#include <cstddef>

namespace zem::util {

int StrCompare(const char* a, const char* b);
std::size_t StrLength(const char* s);
// Copies at most capacity - 1 characters, fills the rest of the capacity with NULs and always
// terminates. A capacity of 0 writes nothing.
void StrCopy(char* dst, const char* src, std::size_t capacity);
// vsnprintf with the argument list before the format: output beyond capacity - 1 characters is cut
// off and the text is always terminated.
int StrFormatV(char* buffer, std::size_t capacity, va_list args, const char* format)
    __attribute__((format(printf, 4, 0)));

}  // namespace zem::util
