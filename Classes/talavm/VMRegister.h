#pragma once

#include <cstdint>
#include <cstring>

namespace talavm {

// One untyped 8-byte register. 32-bit views are the low 32 bits and the bool view is bit 0 of the
// lowest byte; writing a narrow view leaves the other bytes as they were.
struct VMRegister {
  std::uint64_t bits;

  std::int32_t asInt() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)); }
  std::uint32_t asUint() const { return static_cast<std::uint32_t>(bits); }
  float asFloat() const {
    const std::uint32_t low = asUint();
    float value;
    std::memcpy(&value, &low, sizeof value);
    return value;
  }
  bool asBool() const { return (bits & 1) != 0; }
  template <class T>
  T* asPointer() const {
    return reinterpret_cast<T*>(static_cast<std::uintptr_t>(bits));
  }

  void setUint(std::uint32_t value) { bits = (bits & 0xFFFFFFFF00000000ull) | value; }
  void setInt(std::int32_t value) { setUint(static_cast<std::uint32_t>(value)); }
  void setFloat(float value) {
    std::uint32_t low;
    std::memcpy(&low, &value, sizeof low);
    setUint(low);
  }
  void setBool(bool value) { bits = (bits & ~std::uint64_t{0xFF}) | static_cast<std::uint64_t>(value & 1); }
  void setPointer(const void* pointer) {
    bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer));
  }
};

static_assert(sizeof(VMRegister) == 8);

}  // namespace talavm
