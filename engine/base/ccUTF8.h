#pragma once

#include <string>

namespace cocos2d {
namespace StringUtils {

// Decodes UTF-8 into code points. False (and `out` left empty) for malformed input: a bad lead or
// continuation byte, an overlong form, a surrogate or a value past U+10FFFF.
bool UTF8ToUTF32(const std::string& utf8, std::u32string& out);
// Encodes code points; false when one is not a Unicode scalar value.
bool UTF32ToUTF8(const std::u32string& utf32, std::string& out);

// Number of characters (lead bytes) in a UTF-8 string.
long getCharacterCountInUTF8String(const std::string& utf8);

}  // namespace StringUtils
}  // namespace cocos2d
