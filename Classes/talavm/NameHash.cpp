#include "talavm/NameHash.h"

#include <array>
#include <cstring>

namespace talavm {

namespace {

constexpr std::array<std::uint32_t, 256> makeCrc32cTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t value = i;
    for (int bit = 0; bit < 8; ++bit) value = (value & 1) ? (value >> 1) ^ 0x82F63B78u : value >> 1;
    table[i] = value;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kCrc32cTable = makeCrc32cTable();

}  // namespace

std::uint32_t crc32cUpdate(std::uint32_t value, const void* bytes, std::size_t count) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (std::size_t i = 0; i < count; ++i) value = kCrc32cTable[(value ^ p[i]) & 0xFF] ^ (value >> 8);
  return value;
}

std::uint32_t nameHash(const char* text) { return crc32c(text, std::strlen(text)); }

std::uint32_t memberHash(const char* scope, const char* member) {
  std::uint32_t value = crc32c(scope, std::strlen(scope));
  value = crc32cUpdate(value, ".", 1);
  return crc32cUpdate(value, member, std::strlen(member));
}

const char* declarationKeyText(const char* declaration) {
  const char* paren = std::strchr(declaration, '(');
  if (!paren) return declaration;
  for (const char* p = paren; p != declaration; --p) {
    if (p[-1] == ' ') return p;
  }
  return declaration;
}

std::uint32_t functionHash(const char* className, const char* declaration) {
  return memberHash(className, declarationKeyText(declaration));
}

}  // namespace talavm
