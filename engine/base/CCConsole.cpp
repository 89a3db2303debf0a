/*
 * Formats into 1024 bytes, truncating longer text, then prints with a prefix and flushes.
 */
#include "base/CCConsole.h"

#include <cstdarg>
#include <cstdio>

namespace cocos2d {

void log(const char* format, ...) {
  char line[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  std::fprintf(stdout, "cocos2d: %s\n", line);
  std::fflush(stdout);
}

}  // namespace cocos2d
