/*
 * Checks the GL surface the GLTest fixture provides. Its context must have 8-bit colour and alpha,
 * at least 24 depth bits and 8 stencil bits, and a drawable of exactly kWidth by kHeight. A
 * cleared colour must read back unchanged, with row 0 at the bottom. A third test runs only when
 * DISPLAY is set: it builds its own surface on the x11 video driver and reads back a cleared pixel
 * from that window.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/CCGL.h"
#include "platform/CCGLSurface.h"
#include "support/gl/GLTestFixture.h"

namespace {

using glsupport::GLTest;
using glsupport::Rgba;

using GLSurfaceTest = GLTest;

TEST_F(GLSurfaceTest, ContextHasTheEngineFramebufferFormat) {
  GLint bits[6] = {};
  glGetIntegerv(GL_RED_BITS, &bits[0]);
  glGetIntegerv(GL_GREEN_BITS, &bits[1]);
  glGetIntegerv(GL_BLUE_BITS, &bits[2]);
  glGetIntegerv(GL_ALPHA_BITS, &bits[3]);
  glGetIntegerv(GL_DEPTH_BITS, &bits[4]);
  glGetIntegerv(GL_STENCIL_BITS, &bits[5]);
  EXPECT_EQ(bits[0], 8);
  EXPECT_EQ(bits[1], 8);
  EXPECT_EQ(bits[2], 8);
  EXPECT_EQ(bits[3], 8);
  EXPECT_GE(bits[4], 24);
  EXPECT_EQ(bits[5], 8);
  EXPECT_EQ(surface->drawableWidth(), kWidth);
  EXPECT_EQ(surface->drawableHeight(), kHeight);
}

TEST_F(GLSurfaceTest, ClearColourReadsBackExactly) {
  glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  // Limits the second clear to the one pixel at the GL origin. Blue with alpha 0 at pixels.at(0,
  // 0) shows that rows are read bottom-up and that alpha is kept, not forced to 255. Red at (1, 0)
  // shows the scissor held.
  glScissor(0, 0, 1, 1);
  glClearColor(0.0f, 0.0f, 1.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  auto pixels = readFramebuffer();
  EXPECT_EQ(pixels.at(0, 0), (Rgba{0, 0, 255, 0}));  // bottom-left
  EXPECT_EQ(pixels.at(1, 0), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(pixels.at(kWidth - 1, kHeight - 1), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// With a display (for example under Xvfb) the surface is a real, visible window.
TEST(GLSurfaceWindowTest, OpensAVisibleWindowWhenADisplayExists) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  const char* saved = std::getenv("SDL_VIDEODRIVER");
  // Copies the old value before setenv, because setenv may invalidate the pointer getenv returned.
  // After create it is put back, or the variable removed, so later tests see the environment as it
  // was.
  std::string previous = saved ? saved : "";
  setenv("SDL_VIDEODRIVER", "x11", 1);
  cocos2d::GLSurface::Config config;
  config.width = 96;
  config.height = 160;
  config.title = "window test";
  auto surface = cocos2d::GLSurface::create(config);
  if (saved)
    setenv("SDL_VIDEODRIVER", previous.c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
  ASSERT_NE(surface, nullptr);
  EXPECT_STREQ(cocos2d::GLSurface::videoDriver(), "x11");
  surface->makeCurrent();
  glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // Reads before swapBuffers, because the back buffer's contents after a swap are not guaranteed.
  auto pixels = glsupport::Pixels::read(0, 0, 1, 1);
  EXPECT_EQ(pixels.at(0, 0), (Rgba{0, 255, 0, 255}));
  surface->swapBuffers();
}

}  // namespace
