#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cocos2d {

// Standard base64 (A-Z a-z 0-9 + /), "=" padding, no line breaks.
std::string base64Encode(const unsigned char* bytes, size_t size);

// Decodes canonical base64 only: a length that is a multiple of 4, no stray characters, padding
// only at the end and zero bits under it. False, with `out` cleared, for anything else.
bool base64Decode(std::string_view text, std::vector<unsigned char>& out);

}  // namespace cocos2d
