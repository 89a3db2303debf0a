#include "support/gl/GLTestFixture.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>

#include "platform/CCGL.h"

namespace glsupport {

std::ostream& operator<<(std::ostream& out, const Rgba& c) {
  return out << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

bool near(const Rgba& actual, const Rgba& expected, int tolerance) {
  return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
         std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
}

Pixels Pixels::read(int x, int y, int width, int height) {
  Pixels pixels;
  pixels._width = width;
  pixels._height = height;
  pixels._rgba.resize(std::size_t(width) * std::size_t(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels._rgba.data());
  return pixels;
}

Rgba Pixels::at(int x, int y) const {
  const std::uint8_t* p = _rgba.data() + (std::size_t(y) * std::size_t(_width) + std::size_t(x)) * 4;
  return Rgba{p[0], p[1], p[2], p[3]};
}

namespace {

// Mesa unloads its driver when the context goes; leaks inside it would then be reported from an unknown
// module, past the sanitizer's suppressions. Pinning the loaded driver keeps them attributable.
void pinGLDrivers() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name &&
            (std::strstr(info->dlpi_name, "_dri.so") || std::strstr(info->dlpi_name, "libgallium")))
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

}  // namespace

void GLTest::SetUp() {
  cocos2d::GLSurface::Config config;
  config.width = kWidth;
  config.height = kHeight;
  config.title = "gl test";
  config.visible = false;
  surface = cocos2d::GLSurface::create(config);
  if (!surface) GTEST_SKIP() << "no OpenGL ES 2.0 context available";
  surface->makeCurrent();
  pinGLDrivers();
  glViewport(0, 0, kWidth, kHeight);
}

void GLTest::TearDown() {
  surface.reset();
}

}  // namespace glsupport
