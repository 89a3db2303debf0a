#pragma once

#include <cstdarg>
#include <cstddef>

#include "zem/util/CString.h"

namespace zem::util {

// Fixed-capacity character string: N bytes that always hold a NUL. Longer texts are cut to N - 1
// characters, silently. 384 is the size of every composed name, key and path.
template <std::size_t N = 384>
class FixedString {
  static_assert(N > 0);

public:
  FixedString() : text_{} {}
  FixedString(const char* s) : text_{} { assign(s); }

  void assign(const char* s) { StrCopy(text_, s, N); }

  // printf-style.
  static FixedString Format(const char* format, ...) __attribute__((format(printf, 1, 2))) {
    FixedString result{Unfilled{}};
    va_list args;
    va_start(args, format);
    StrFormatV(result.text_, N, args, format);
    va_end(args);
    return result;
  }

  const char* c_str() const { return text_; }
  char* buffer() { return text_; }

private:
  struct Unfilled {};
  // Format writes the text itself; the bytes after its NUL are not zeroed first.
  explicit FixedString(Unfilled) {}

  char text_[N];
};

}  // namespace zem::util
