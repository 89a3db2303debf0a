/*
 * Byte-wise prefix, suffix and first-occurrence tests on NUL-terminated texts, each mapping null
 * arguments to the empty text first.
 */
#include "talavm/TextSearch.h"

#include <cstring>

namespace talavm {

bool textStartsWith(const char* text, const char* pattern) {
  text = textOrEmpty(text);
  pattern = textOrEmpty(pattern);
  // Comparison stops at the text's NUL, so a text shorter than the pattern fails there.
  return std::strncmp(text, pattern, std::strlen(pattern)) == 0;
}

bool textEndsWith(const char* text, const char* pattern) {
  text = textOrEmpty(text);
  pattern = textOrEmpty(pattern);
  const std::size_t length = std::strlen(text);
  const std::size_t patternLength = std::strlen(pattern);
  return length >= patternLength && std::memcmp(text + length - patternLength, pattern, patternLength) == 0;
}

std::int32_t textFind(const char* text, const char* pattern) {
  text = textOrEmpty(text);
  pattern = textOrEmpty(pattern);
  const auto length = static_cast<std::int64_t>(std::strlen(text));
  const auto patternLength = static_cast<std::int64_t>(std::strlen(pattern));
  // The bound is signed: text "ab" with pattern "abc" gives 2-3+1=0, so no pass runs and -1
  // results.
  for (std::int64_t i = 0; i < length - patternLength + 1; ++i) {
    if (std::memcmp(text + i, pattern, static_cast<std::size_t>(patternLength)) == 0) return static_cast<std::int32_t>(i);
  }
  return -1;
}

}  // namespace talavm
