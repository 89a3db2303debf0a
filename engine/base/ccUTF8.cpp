/*
 * Converts between UTF-8 and UTF-32, accepting only Unicode scalar values: no surrogates, nothing
 * above U+10FFFF, and no overlong or truncated sequences. Each converter builds into a local
 * string and assigns it to out only on success, so a failure leaves out empty.
 */
#include "base/ccUTF8.h"

namespace cocos2d {
namespace StringUtils {
namespace {

bool isScalarValue(char32_t c) {
  // Surrogates D800 to DFFF and anything above 0x10FFFF are not scalar values.
  return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

}  // namespace

bool UTF8ToUTF32(const std::string& utf8, std::u32string& out) {
  out.clear();
  std::u32string result;
  result.reserve(utf8.size());
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const auto* end = p + utf8.size();
  while (p < end) {
    const unsigned char lead = *p++;
    if (lead < 0x80) {
      result.push_back(lead);
      continue;
    }
    int extra;
    char32_t c;
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
      // "é" is C3 A9: c starts at 0x03, and the one continuation byte shifts it and adds 0x29,
      // giving 0xE9.
      extra = 1, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, c = lead & 0x07, minimum = 0x10000;
    } else {
      // Stray continuation bytes (0x80 to 0xBF) and leads from 0xF8 upward end here.
      return false;
    }
    if (end - p < extra) return false;
    for (int i = 0; i < extra; ++i, ++p) {
      if ((*p & 0xC0) != 0x80) return false;
      c = (c << 6) | (*p & 0x3F);
    }
    // The minimum rejects overlong forms: C0 80 builds 0, which is below 0x80. Leads F5 to F7
    // build values above 0x10FFFF and fail the scalar check.
    if (c < minimum || !isScalarValue(c)) return false;
    result.push_back(c);
  }
  out = std::move(result);
  return true;
}

bool UTF32ToUTF8(const std::u32string& utf32, std::string& out) {
  out.clear();
  std::string result;
  result.reserve(utf32.size());
  for (char32_t c : utf32) {
    if (!isScalarValue(c)) return false;
    if (c < 0x80) {
      result.push_back(char(c));
    } else if (c < 0x800) {
      result.push_back(char(0xC0 | (c >> 6)));
      result.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      // U+20AC becomes E2 82 AC.
      result.push_back(char(0xE0 | (c >> 12)));
      result.push_back(char(0x80 | ((c >> 6) & 0x3F)));
      result.push_back(char(0x80 | (c & 0x3F)));
    } else {
      result.push_back(char(0xF0 | (c >> 18)));
      result.push_back(char(0x80 | ((c >> 12) & 0x3F)));
      result.push_back(char(0x80 | ((c >> 6) & 0x3F)));
      result.push_back(char(0x80 | (c & 0x3F)));
    }
  }
  out = std::move(result);
  return true;
}

long getCharacterCountInUTF8String(const std::string& utf8) {
  long count = 0;
  // Counts every byte that is not a continuation byte, without checking that the text is valid.
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace StringUtils
}  // namespace cocos2d
