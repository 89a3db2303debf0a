/*
 * Formats printf-style text into a fixed MessageText on the stack. vsnprintf cuts longer output to
 * 383 characters plus its terminator.
 */
#include "talavm/FormatMessage.h"

#include <cstdio>

namespace talavm {

MessageText formatMessageV(const char* format, std::va_list args) {
  MessageText message;
  std::vsnprintf(message.text, MessageText::kCapacity, format, args);
  return message;
}

MessageText formatMessage(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  MessageText message = formatMessageV(format, args);
  va_end(args);
  return message;
}

}  // namespace talavm
