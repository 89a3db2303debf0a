#include "talavm/VMTypeName.h"

#include <cstring>

namespace talavm {

namespace {

struct TypeWord {
  const char* name;
  std::uint32_t size;
};

constexpr TypeWord kTypeWords[] = {
    {"bool", 4},   {"int", 4},     {"uint", 4},     {"float", 4},  {"void", 8},
    {"string", 8}, {"wstring", 8}, {"register", 8}, {"object", 8},
};

// Reads the decimal number at `text` into *value; answers the first character after it, or null when
// there is no digit or the number does not fit.
const char* readCount(const char* text, std::int64_t* value) {
  if (*text < '0' || *text > '9') return nullptr;
  std::int64_t n = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    if (__builtin_mul_overflow(n, 10, &n) || __builtin_add_overflow(n, *text - '0', &n)) return nullptr;
  }
  *value = n;
  return text;
}

}  // namespace

std::uint32_t typeWordSize(const char* name, std::size_t length) {
  for (const TypeWord& word : kTypeWords) {
    if (std::strlen(word.name) == length && std::memcmp(name, word.name, length) == 0) return word.size;
  }
  return 0;
}

bool isArrayTypeName(const char* name) {
  const std::size_t length = std::strlen(name);
  return length > 0 && name[length - 1] == ']';
}

std::size_t arrayBaseLength(const char* name) {
  return std::strcspn(name, "[");
}

std::int64_t parseArrayCount(const char* name) {
  const char* open = std::strchr(name, '[');
  std::int64_t count;
  const char* rest = open ? readCount(open + 1, &count) : nullptr;
  if (rest == nullptr) return -1;
  // Further dimensions: another "[" after the "]" that closed the last one.
  for (open = std::strchr(rest, '['); open != nullptr && open != rest; open = std::strchr(rest, '[')) {
    std::int64_t dimension;
    rest = readCount(open + 1, &dimension);
    if (rest == nullptr || __builtin_mul_overflow(count, dimension, &count)) return -1;
  }
  return count;
}

}  // namespace talavm
