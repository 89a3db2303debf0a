/*
 * Reads a __String's text as a number or a boolean. Integers go through strtoll and are clamped to
 * the int range, floats go through the engine's atof, and booleans exclude three spellings.
 */
#include "deprecated/CCString.h"

#include <cstdlib>
#include <limits>
#include <new>

#include "base/ccAtof.h"

namespace cocos2d {

__String* __String::create(const std::string& text) {
  auto* string = new __String(text);
  string->autorelease();
  return string;
}

int __String::intValue() const {
  // strtoll skips leading spaces, reads the leading digits in base 10 and gives 0 when there are
  // none. "3000000000" clamps to INT_MAX.
  long long v = std::strtoll(_string.c_str(), nullptr, 10);
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

float __String::floatValue() const {
  return static_cast<float>(utils::atof(_string.c_str()));
}

double __String::doubleValue() const {
  return utils::atof(_string.c_str());
}

bool __String::boolValue() const {
  return !_string.empty() && _string != "0" && _string != "false";
}

}  // namespace cocos2d
