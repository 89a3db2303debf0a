#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace audiokit {

// Little-endian reads from a byte buffer whose bounds the caller has checked.
inline std::uint16_t readU16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
inline std::int16_t readS16(const std::uint8_t* p) { return std::int16_t(readU16(p)); }
inline std::uint32_t readU32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
inline std::int32_t readS32(const std::uint8_t* p) { return std::int32_t(readU32(p)); }
inline float readF32(const std::uint8_t* p) {
  const std::uint32_t bits = readU32(p);
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

}  // namespace audiokit
