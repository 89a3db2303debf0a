/*
 * Holds a decoded PNG for tests to read by column and top-down row; a failed decode records a
 * non-fatal test failure and leaves an empty image.
 */
#include "support/program/Screenshot.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>

namespace talatest {

Screenshot::Screenshot(const std::string& pngBytes) {
  std::string error;
  if (!cocos2d::png::decode(reinterpret_cast<const unsigned char*>(pngBytes.data()), pngBytes.size(), image_, error)) {
    ADD_FAILURE() << "screenshot: " << error;
    image_ = {};
  }
}

const unsigned char* Screenshot::pixel(int x, int rowFromTop) const {
  if (x < 0 || rowFromTop < 0 || x >= image_.width || rowFromTop >= image_.height) return nullptr;
  // Four bytes per pixel, rows from the top: x=2, row 1, width 10 gives (10*1+2)*4 = 48.
  return &image_.pixels[(static_cast<std::size_t>(rowFromTop) * static_cast<std::size_t>(image_.width) +
                         static_cast<std::size_t>(x)) * 4];
}

bool Screenshot::near(int x, int rowFromTop, int r, int g, int b) const {
  const unsigned char* p = pixel(x, rowFromTop);
  return p && std::abs(p[0] - r) <= 3 && std::abs(p[1] - g) <= 3 && std::abs(p[2] - b) <= 3;
}

}  // namespace talatest
