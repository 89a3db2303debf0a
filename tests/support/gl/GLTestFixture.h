#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "platform/CCGLSurface.h"

namespace glsupport {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Rgba& c);

// True when every channel differs by at most `tolerance`.
bool near(const Rgba& actual, const Rgba& expected, int tolerance);

// Pixels read back from the current framebuffer, addressed in GL coordinates (origin bottom-left).
class Pixels {
 public:
  static Pixels read(int x, int y, int width, int height);
  Rgba at(int x, int y) const;
  int width() const { return _width; }
  int height() const { return _height; }

 private:
  int _width = 0, _height = 0;
  std::vector<std::uint8_t> _rgba;
};

// A headless OpenGL ES 2.0 context (SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise).
// Tests skip when no context can be created.
class GLTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 64;

  void SetUp() override;
  void TearDown() override;

  // Reads the whole default framebuffer.
  Pixels readFramebuffer() const { return Pixels::read(0, 0, kWidth, kHeight); }

  std::unique_ptr<cocos2d::GLSurface> surface;
};

}  // namespace glsupport
