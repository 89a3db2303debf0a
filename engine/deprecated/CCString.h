#pragma once

#include <string>

#include "base/CCRef.h"

namespace cocos2d {

// A reference-counted text, as dictionaries read from property lists hold their leaf values.
class __String : public Ref {
 public:
  __String() = default;
  explicit __String(const char* text) : _string(text != nullptr ? text : "") {}
  explicit __String(const std::string& text) : _string(text) {}

  // Autoreleased.
  static __String* create(const std::string& text);

  const char* getCString() const { return _string.c_str(); }
  int length() const { return static_cast<int>(_string.length()); }
  int compare(const char* text) const { return _string.compare(text != nullptr ? text : ""); }

  // atoi's reading, saturated to int; 0 for text that is not a number.
  int intValue() const;
  // The engine's reading: 7 decimals at most are taken.
  float floatValue() const;
  double doubleValue() const;
  // False for "", "0" and "false"; true otherwise.
  bool boolValue() const;

  std::string _string;
};

}  // namespace cocos2d
