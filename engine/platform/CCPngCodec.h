#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace cocos2d {

/// PNG reading and writing through libpng. Pixels are 8-bit RGBA, rows top-down.
namespace png {

/// Largest width or height accepted on reading: more than any texture the GL can hold.
constexpr int kMaxSide = 8192;

struct Decoded {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;              ///< the file carries alpha (an alpha channel or a tRNS chunk)
  std::vector<unsigned char> pixels;  ///< width * height * 4 bytes, RGBA
};

bool isPng(const unsigned char* data, std::size_t length);

/// Any PNG colour type and bit depth becomes 8-bit RGBA (alpha 255 where the file has none).
/// On failure returns false and sets `error` to the reason.
bool decode(const unsigned char* data, std::size_t length, Decoded& out, std::string& error);

/// Writes `width` x `height` pixels of `channels` (3 = RGB, 4 = RGBA) bytes each to `path`.
bool encodeToFile(const std::string& path, const unsigned char* pixels, int width, int height, int channels,
                  std::string& error);

}  // namespace png
}  // namespace cocos2d
