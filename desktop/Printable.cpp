/*
 * Quotes and escapes byte by byte, so an empty value shows as '' and spaces or control bytes stay
 * visible.
 */
#include "Printable.h"

namespace desktop {

std::string printable(std::string_view text) {
  std::string shown;
  shown.reserve(text.size() + 2);
  shown += '\'';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '\'') {
      shown += {'\\', c};
    } else if (byte >= 0x20 && byte < 0x7f) {
      shown += c;
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      // e.g. byte 0x09 gives \x09: the high nibble, then the low nibble.
      shown += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xf]};
    }
  }
  shown += '\'';
  return shown;
}

}  // namespace desktop
