#pragma once

#include <cstdint>

namespace talavm {

// Pattern tests of the script text types. A null text or pattern counts as the empty text.

// True when `text` begins with `pattern` (always for an empty pattern).
bool textStartsWith(const char* text, const char* pattern);
// True when `text` is at least as long as `pattern` and ends with it (always for an empty pattern).
bool textEndsWith(const char* text, const char* pattern);
// Index of the first occurrence of `pattern` in `text`: 0 for an empty pattern, -1 when none.
std::int32_t textFind(const char* text, const char* pattern);
// The text itself, or "" for null.
inline const char* textOrEmpty(const char* text) { return text ? text : ""; }
inline const char16_t* textOrEmpty(const char16_t* text) { return text ? text : u""; }

}  // namespace talavm
