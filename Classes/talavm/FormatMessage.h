#pragma once

#include <cstdarg>
#include <cstddef>

namespace talavm {

// A formatted VM message: 383 characters at most, NUL-terminated, returned by value so that building
// a message never allocates.
struct MessageText {
  static constexpr std::size_t kCapacity = 384;
  char text[kCapacity];

  const char* c_str() const { return text; }
};

MessageText formatMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
MessageText formatMessageV(const char* format, std::va_list args) __attribute__((format(printf, 1, 0)));

}  // namespace talavm
