/*
 * Formats a printf-style message into a 512-byte buffer, cutting longer text, and logs it after an
 * "audio: " prefix.
 */
#include "audiokit/KitLog.h"

#include <cstdarg>
#include <cstdio>

#include "base/CCConsole.h"

namespace audiokit {

void kitLog(const char* format, ...) {
  char line[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  cocos2d::log("audio: %s", line);
}

}  // namespace audiokit
