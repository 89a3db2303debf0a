#pragma once

#include <cstddef>
#include <cstdint>

namespace talavm {

// Every name inside the VM is its CRC-32C (Castagnoli, reflected polynomial 0x82F63B78), started at
// 0xFFFFFFFF and taken without the final inversion. Because there is no final step, the hash of a
// text made of several pieces is the running value carried from piece to piece.
constexpr std::uint32_t kCrc32cStart = 0xFFFFFFFFu;

std::uint32_t crc32cUpdate(std::uint32_t value, const void* bytes, std::size_t count);
inline std::uint32_t crc32c(const void* bytes, std::size_t count) {
  return crc32cUpdate(kCrc32cStart, bytes, count);
}
std::uint32_t nameHash(const char* text);
// The hash of `scope`, a point and `member`: the key of fields ("Type.field") and, with the key text
// of a declaration as member, of functions.
std::uint32_t memberHash(const char* scope, const char* member);

// The part of a declaration that keys it: from the member name on, the result type and the blank
// before the name dropped ("const register first()const" -> "first()const"). A declaration without
// "(" or without a blank before it is its own key text.
const char* declarationKeyText(const char* declaration);
// memberHash of a class name and the key text of one of its declarations.
std::uint32_t functionHash(const char* className, const char* declaration);

}  // namespace talavm
