#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "2d/CCScene.h"
#include "BindScriptFixture.h"
#include "platform/CCGLSurface.h"
#include "platform/CCPngCodec.h"
#include "support/gl/GLTestFixture.h"

namespace gametest {

// Bound scripts over a headless GL context: the director renders a kSize x kSize window (one point per
// pixel) with a running scene, and writes files into a temporary folder. Skips without GL.
class SceneScriptTest : public BindScriptTest {
protected:
  static constexpr int kSize = 64;

  void SetUp() override;
  void TearDown() override;

  // Renders one frame, which also writes the screenshots queued in it.
  void frame();
  // A one-pixel PNG of the colour; returns its path.
  std::string writePixel(const std::string& name, std::uint8_t r, std::uint8_t g, std::uint8_t b);
  // Decodes a PNG of the writable folder; empty when there is none.
  cocos2d::png::Decoded readShot(const std::string& name);
  // A pixel of a decoded image, by its column and its row from the top.
  static glsupport::Rgba at(const cocos2d::png::Decoded& image, int x, int rowFromTop);

  std::unique_ptr<cocos2d::GLSurface> surface;
  std::filesystem::path folder;
  cocos2d::Scene* scene = nullptr;
};

}  // namespace gametest
