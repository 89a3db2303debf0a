#pragma once

#include <cstdint>

namespace talavm {

// The native form of a script bool inside value structs shared with scripts: scripts keep bools in
// 8-byte, 8-byte-aligned slots. Only bit 0 of the first byte carries the value; writes touch the first
// byte alone and leave the other seven as they were.
class alignas(8) ScriptBool {
public:
  ScriptBool() : bytes_{} {}
  ScriptBool(bool value) : bytes_{} { bytes_[0] = static_cast<std::uint8_t>(value & 1); }
  ScriptBool(const ScriptBool& other) : bytes_{} { bytes_[0] = other.bytes_[0] & 1; }

  ScriptBool& operator=(bool value) {
    bytes_[0] = static_cast<std::uint8_t>(value & 1);
    return *this;
  }
  ScriptBool& operator=(const ScriptBool& other) {
    bytes_[0] = other.bytes_[0] & 1;
    return *this;
  }

  operator bool() const { return (bytes_[0] & 1) != 0; }
  bool get() const { return (bytes_[0] & 1) != 0; }

private:
  std::uint8_t bytes_[8];
};

static_assert(sizeof(ScriptBool) == 8 && alignof(ScriptBool) == 8);

}  // namespace talavm
