/*
 * Computes the CRC-32C hashes that key VM names. crc32cUpdate chooses, once per process, between
 * the SSE 4.2 crc32 instruction and a byte-at-a-time loop over a table built at compile time. Both
 * paths carry the running value, so several pieces can be hashed in turn. memberHash and
 * functionHash feed the scope, a point and the member text in sequence, so memberHash("Type",
 * "field") equals nameHash("Type.field").
 */
#include "talavm/NameHash.h"

#include <array>
#include <cstring>

namespace talavm {

namespace {

// Each entry is its byte index run through eight reflected shift-and-xor steps with the
// polynomial; entry 0 stays 0. Being constexpr, the table is built at compile time.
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

#if defined(__x86_64__)
// The SSE 4.2 crc32 instruction computes the same CRC-32C step, eight bytes at a time: names are
// hashed at every lookup by name, such as a scene host's entry each frame.
[[gnu::target("sse4.2")]] std::uint32_t crc32cInstruction(std::uint32_t value, const unsigned char* p,
                                                           std::size_t count) {
  // The 64-bit instruction consumes eight bytes per step. Loading them with memcpy avoids
  // unaligned reads, and on x86 the word's low byte is the first byte in memory, so the order
  // matches the bytewise loop. The remaining 0 to 7 bytes go one at a time.
  std::uint64_t wide = value;
  for (; count >= 8; count -= 8, p += 8) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    wide = __builtin_ia32_crc32di(wide, word);
  }
  value = static_cast<std::uint32_t>(wide);
  for (; count > 0; --count, ++p) value = __builtin_ia32_crc32qi(value, *p);
  return value;
}

bool hasCrc32Instruction() {
  // The static initializer runs the CPU probe only on the first call; later calls read the cached
  // flag.
  static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("sse4.2"));
  return has;
}
#endif

}  // namespace

std::uint32_t crc32cUpdate(std::uint32_t value, const void* bytes, std::size_t count) {
  const auto* p = static_cast<const unsigned char*>(bytes);
#if defined(__x86_64__)
  if (hasCrc32Instruction()) return crc32cInstruction(value, p, count);
#endif
  // One table step per byte: the low byte of value xor the input byte picks the entry, which is
  // xored with value shifted right by eight.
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
  // Walks back from the parenthesis to the nearest blank. For "const register first()const" it
  // stops after the blank before "first" and returns "first()const". With no blank before the
  // parenthesis, the whole declaration is the key.
  for (const char* p = paren; p != declaration; --p) {
    if (p[-1] == ' ') return p;
  }
  return declaration;
}

std::uint32_t functionHash(const char* className, const char* declaration) {
  return memberHash(className, declarationKeyText(declaration));
}

}  // namespace talavm
