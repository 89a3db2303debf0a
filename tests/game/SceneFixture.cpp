/*
 * Gives scene tests a hidden OpenGL ES surface of kSize by kSize, a director running an empty
 * scene, and a temporary folder per test that serves as the writable path. SetUp skips the test
 * when no context can be made. Otherwise it renders one frame so the scene is running before the
 * test body starts. frame drives a single director main loop, which also writes queued
 * screenshots. TearDown ends the director and runs one more loop while the surface still exists,
 * then drops the surface and the folder. writePixel, readShot and at work on PNGs in that folder.
 */
#include "SceneFixture.h"

#include <fstream>
#include <iterator>
#include <vector>
#include <unistd.h>

#include "base/CCDirector.h"
#include "platform/CCFileUtils.h"
#include "renderer/ccGLStateCache.h"

namespace gametest {

void SceneScriptTest::SetUp() {
  glsupport::useSingleThreadedRasteriser();
  cocos2d::GLSurface::Config config;
  config.width = kSize;
  config.height = kSize;
  config.title = "scene test";
  config.visible = false;
  surface = cocos2d::GLSurface::create(config);
  // GTEST_SKIP inside SetUp skips the test body. TearDown still runs, which is why it checks
  // surface.
  if (!surface) GTEST_SKIP() << "no OpenGL ES 2.0 context available";
  surface->makeCurrent();
  cocos2d::GL::invalidateStateCache();
  glsupport::pinGLDrivers();
  auto* director = cocos2d::Director::getInstance();
  director->attachGLContext(cocos2d::Size(kSize, kSize));
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  folder = std::filesystem::temp_directory_path() /
           (std::string(info->test_suite_name()) + "." + info->name() + "." + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  cocos2d::FileUtils::getInstance()->setWritablePath(folder.string() + "/");
  scene = cocos2d::Scene::create();
  director->runWithScene(scene);
  frame();
}

void SceneScriptTest::TearDown() {
  if (surface) {
    // The purge releases the scene and every GL resource while the context still exists.
    auto* director = cocos2d::Director::getInstance();
    director->end();
    director->mainLoop();
  }
  surface.reset();
  std::filesystem::remove_all(folder);
}

void SceneScriptTest::frame() {
  cocos2d::Director::getInstance()->mainLoop();
}

std::string SceneScriptTest::writePixel(const std::string& name, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  const std::string path = (folder / name).string();
  const std::uint8_t rgb[3] = {r, g, b};
  std::string error;
  EXPECT_TRUE(cocos2d::png::encodeToFile(path, rgb, 1, 1, 3, error)) << error;
  return path;
}

cocos2d::png::Decoded SceneScriptTest::readShot(const std::string& name) {
  cocos2d::png::Decoded decoded;
  std::ifstream in(folder / name, std::ios::binary);
  if (!in) return decoded;
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  EXPECT_TRUE(cocos2d::png::decode(bytes.data(), bytes.size(), decoded, error)) << name << ": " << error;
  return decoded;
}

glsupport::Rgba SceneScriptTest::at(const cocos2d::png::Decoded& image, int x, int rowFromTop) {
  // Pixels are four bytes each, row-major from the top. For example, x 16 at row 39 of a 64-wide
  // image starts at byte (39 * 64 + 16) * 4 = 10048.
  const unsigned char* p = image.pixels.data() + (std::size_t(rowFromTop) * std::size_t(image.width) + x) * 4;
  return glsupport::Rgba{p[0], p[1], p[2], p[3]};
}

}  // namespace gametest
