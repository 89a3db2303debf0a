/*
 * Reads a number with std::atof from a local copy of at most 255 characters, cut seven digits past
 * the first '.'.
 */
#include "base/ccAtof.h"

#include <cstdlib>
#include <cstring>

namespace cocos2d::utils {

double atof(const char* text) {
  if (text == nullptr) return 0.0;
  char buffer[256];
  size_t length = ::strnlen(text, sizeof buffer - 1);
  std::memcpy(buffer, text, length);
  buffer[length] = '\0';
  if (char* dot = std::strchr(buffer, '.'); dot != nullptr && dot + 8 < buffer + sizeof buffer) dot[8] = '\0';
  return std::atof(buffer);
}

}  // namespace cocos2d::utils
