/*
 * Converts bytes to and from padded base64, using one 64-character alphabet and a 256-entry
 * reverse table built at compile time. Encoding packs each 3 bytes into a 24-bit group and emits
 * four 6-bit digits, writing "=" for missing bytes. Decoding reverses this and rejects any text
 * the encoder could not have produced.
 */
#include "base/base64.h"

#include <array>

namespace cocos2d {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<signed char, 256> makeDecodeTable() {
  std::array<signed char, 256> table{};
  // Every byte outside the alphabet, "=" included, maps to -1, which the decoder treats as
  // invalid.
  for (auto& entry : table) entry = -1;
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
  return table;
}

constexpr auto kDecode = makeDecodeTable();

}  // namespace

std::string base64Encode(const unsigned char* bytes, size_t size) {
  std::string text;
  text.reserve((size + 2) / 3 * 4);
  for (size_t i = 0; i < size; i += 3) {
    unsigned group = static_cast<unsigned>(bytes[i]) << 16;
    if (i + 1 < size) group |= static_cast<unsigned>(bytes[i + 1]) << 8;
    // Missing bytes count as zero bits: "Ma" packs to 0x4D6100, giving digits 19, 22, 4 and one
    // "=", that is "TWE=".
    if (i + 2 < size) group |= bytes[i + 2];
    text += kAlphabet[(group >> 18) & 63];
    text += kAlphabet[(group >> 12) & 63];
    text += i + 1 < size ? kAlphabet[(group >> 6) & 63] : '=';
    text += i + 2 < size ? kAlphabet[group & 63] : '=';
  }
  return text;
}

bool base64Decode(std::string_view text, std::vector<unsigned char>& out) {
  out.clear();
  // An empty text passes and yields no bytes.
  if (text.size() % 4 != 0) return false;
  size_t padding = 0;
  // Padding is read only from the end; an "=" anywhere else hits the table lookup as -1 and fails.
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    const size_t digits = last ? 4 - padding : 4;
    unsigned group = 0;
    for (size_t k = 0; k < 4; ++k) {
      int value = 0;
      if (k < digits) {
        value = kDecode[static_cast<unsigned char>(text[i + k])];
        if (value < 0) return out.clear(), false;
      }
      group = group << 6 | static_cast<unsigned>(value);
    }
    // Bits under the padding must be zero, or the text was not written by an encoder.
    if ((digits == 2 && (group & 0xffff) != 0) || (digits == 3 && (group & 0xff) != 0))
      return out.clear(), false;
    out.push_back(static_cast<unsigned char>(group >> 16));
    if (digits > 2) out.push_back(static_cast<unsigned char>(group >> 8));
    if (digits > 3) out.push_back(static_cast<unsigned char>(group));
  }
  return true;
}

}  // namespace cocos2d
