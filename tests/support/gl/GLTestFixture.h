#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/CCGLSurface.h"
#include "renderer/CCTrianglesCommand.h"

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

// Keeps the GL driver loaded once a context has used it, so the sanitizer can attribute (and suppress)
// leaks inside it. Call after creating a context.
void pinGLDrivers();

// Mesa's CPU rasteriser draws on the calling thread: fewer threads for the leak checker to stop at exit
// (it can fail to, on a loaded machine), and tests sharing the cores do not starve each other. Call before
// creating a context; a value already in the environment wins.
void useSingleThreadedRasteriser();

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

// A GL context with the engine's renderer set up for a kWidth x kHeight design size (1 point = 1 pixel,
// orthographic). TearDown drains the autorelease pool and empties the engine's caches while the context
// still exists.
class RenderTest : public GLTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Clears the framebuffer and executes every queued command.
  void renderFrame();
  // Writes an image (rows top-down, RGBA or with 3 channels RGB) as a PNG in the temporary folder; returns
  // its path. The file is removed in TearDown.
  std::string writePng(const std::string& name, int width, int height,
                       const std::vector<std::uint8_t>& pixels, int channels = 4);

  // Removed in order at tear-down; a folder listed after its files goes too, once they are gone.
  std::vector<std::string> files;
};

// A textured quad for TrianglesCommand tests: corners (x0, y0)-(x1, y1), one colour, the whole texture.
struct Quad {
  Quad(float x0, float y0, float x1, float y1, std::uint8_t r = 255, std::uint8_t g = 255,
       std::uint8_t b = 255, std::uint8_t a = 255);
  cocos2d::TrianglesCommand::Triangles triangles();

  cocos2d::V3F_C4B_T2F verts[4];
  unsigned short indices[6] = {0, 1, 2, 3, 2, 1};
};

}  // namespace glsupport
