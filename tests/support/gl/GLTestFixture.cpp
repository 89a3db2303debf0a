/*
 * Helpers for GL rendering tests: colour comparison, framebuffer read-back, and a fixture that
 * creates a hidden OpenGL ES 2.0 surface or skips the test. GLTest::SetUp sets the rasteriser's
 * environment before the surface exists and pins the driver after the context is current.
 * RenderTest adds the director on top and shuts it down while the surface still lives, then lets
 * GLTest::TearDown release the surface. Pixels holds tightly packed RGBA rows, lowest row first.
 * Quad supplies vertices and indices for a TrianglesCommand.
 */
#include "support/gl/GLTestFixture.h"

#include "2d/CCActionManager.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "base/CCDirector.h"
#include "platform/CCGL.h"
#include "platform/CCPngCodec.h"
#include "renderer/CCRenderer.h"
#include "renderer/ccGLStateCache.h"

namespace glsupport {

std::ostream& operator<<(std::ostream& out, const Rgba& c) {
  return out << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

bool near(const Rgba& actual, const Rgba& expected, int tolerance) {
  // The uint8_t channels promote to int, so differences can be negative before abs. For example,
  // 250 against 255 with tolerance 5 counts as near.
  return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
         std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
}

Pixels Pixels::read(int x, int y, int width, int height) {
  Pixels pixels;
  pixels._width = width;
  pixels._height = height;
  pixels._rgba.resize(std::size_t(width) * std::size_t(height) * 4);
  // Alignment 1 packs the rows with no padding, which the buffer size above and the offset
  // arithmetic in at both assume.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels._rgba.data());
  return pixels;
}

Rgba Pixels::at(int x, int y) const {
  // Row y counts from the bottom, because glReadPixels stores the lowest row first. With width 64,
  // pixel (2, 1) starts at byte (1*64 + 2)*4 = 264.
  const std::uint8_t* p = _rgba.data() + (std::size_t(y) * std::size_t(_width) + std::size_t(x)) * 4;
  return Rgba{p[0], p[1], p[2], p[3]};
}

// Mesa unloads its driver when the context goes; leaks inside it would then be reported from an unknown
// module, past the sanitizer's suppressions. Pinning the loaded driver keeps them attributable.
void pinGLDrivers() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        // RTLD_NOLOAD only returns a handle for a library that is already loaded, and
        // RTLD_NODELETE keeps it mapped from then on. Returning 0 continues the walk over every
        // loaded object.
        if (info->dlpi_name &&
            (std::strstr(info->dlpi_name, "_dri.so") || std::strstr(info->dlpi_name, "libgallium")))
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

void useSingleThreadedRasteriser() {
  // The last argument 0 makes setenv leave an existing LP_NUM_THREADS untouched.
  setenv("LP_NUM_THREADS", "0", 0);
}

void GLTest::SetUp() {
  useSingleThreadedRasteriser();
  cocos2d::GLSurface::Config config;
  config.width = kWidth;
  config.height = kHeight;
  config.title = "gl test";
  config.visible = false;
  surface = cocos2d::GLSurface::create(config);
  // GTEST_SKIP returns from SetUp, so surface stays null and none of the later steps run.
  if (!surface) GTEST_SKIP() << "no OpenGL ES 2.0 context available";
  surface->makeCurrent();
  // The state cache may still hold values from an earlier test's context, which do not match the
  // new context's defaults.
  cocos2d::GL::invalidateStateCache();
  pinGLDrivers();
  glViewport(0, 0, kWidth, kHeight);
}

void GLTest::TearDown() {
  surface.reset();
}

void RenderTest::SetUp() {
  GLTest::SetUp();
  // No context was created, so there is nothing to attach the director to.
  if (IsSkipped()) return;
  cocos2d::Director::getInstance()->attachGLContext(cocos2d::Size(kWidth, kHeight));
}

void RenderTest::TearDown() {
  // The director was only attached when a surface exists.
  if (surface) {
    // The purge releases every GL resource while the context still exists.
    auto* director = cocos2d::Director::getInstance();
    // Nodes built outside the scene keep their actions, and the action manager keeps them.
    director->getActionManager()->removeAllActions();
    director->end();
    director->mainLoop();
  }
  // The result of std::remove is ignored, so a file that is already gone does not fail the test.
  for (const std::string& file : files) std::remove(file.c_str());
  GLTest::TearDown();
}

void RenderTest::renderFrame() {
  auto* renderer = cocos2d::Director::getInstance()->getRenderer();
  renderer->clear();
  renderer->render();
}

std::string RenderTest::writePng(const std::string& name, int width, int height,
                                 const std::vector<std::uint8_t>& pixels, int channels) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The suite, test name and process id keep names distinct across tests and parallel processes,
  // for example "Suite.Case.4321.a.png".
  const std::string path = (std::filesystem::temp_directory_path() /
                            (std::string(info->test_suite_name()) + "." + info->name() + "." +
                             std::to_string(::getpid()) + "." + name))
                               .string();
  std::string error;
  // EXPECT rather than ASSERT, so the path is still recorded for removal and returned even when
  // encoding fails.
  EXPECT_TRUE(cocos2d::png::encodeToFile(path, pixels.data(), width, height, channels, error)) << error;
  files.push_back(path);
  return path;
}

Quad::Quad(float x0, float y0, float x1, float y1, std::uint8_t r, std::uint8_t g, std::uint8_t b,
           std::uint8_t a) {
  const cocos2d::Color4B color(r, g, b, a);
  // top-left, bottom-left, top-right, bottom-right; texture row 0 is the image's top row.
  verts[0] = {cocos2d::Vec3(x0, y1, 0), color, cocos2d::Tex2F(0, 0)};
  verts[1] = {cocos2d::Vec3(x0, y0, 0), color, cocos2d::Tex2F(0, 1)};
  verts[2] = {cocos2d::Vec3(x1, y1, 0), color, cocos2d::Tex2F(1, 0)};
  verts[3] = {cocos2d::Vec3(x1, y0, 0), color, cocos2d::Tex2F(1, 1)};
}

cocos2d::TrianglesCommand::Triangles Quad::triangles() {
  // Four vertices and six indices. The result holds these arrays' addresses, so the Quad must
  // outlive its use.
  return {verts, indices, 4, 6};
}

}  // namespace glsupport
