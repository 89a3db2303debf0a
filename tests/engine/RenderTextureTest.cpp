/*
 * Exercises RenderTexture against a live GL context by drawing sprites between begin and end, then
 * checking the results through saved PNG files, the framebuffer and newImage. A save is only
 * queued by saveToFile and is written during the next Director mainLoop frame, so each test runs a
 * frame before reading the file. Each test gets its own writable directory, named after the test
 * and the process id, which holds one-pixel red and green RGB PNGs and is removed in TearDown.
 * Decoded PNGs are sampled by row counted from the top.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <unistd.h>

#include "2d/CCRenderTexture.h"
#include "2d/CCScene.h"
#include "2d/CCSprite.h"
#include "base/CCDirector.h"
#include "base/CCScheduler.h"
#include "platform/CCFileUtils.h"
#include "platform/CCImage.h"
#include "platform/CCPngCodec.h"
#include "renderer/CCTexture2D.h"
#include "support/gl/GLTestFixture.h"

namespace {

using namespace cocos2d;
using glsupport::Rgba;

// Fully opaque reference colours, compared with decoded PNG pixels and framebuffer reads.
constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255};

class RenderTextureTest : public glsupport::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // When the base fixture skips, no directory or image is made.
    if (IsSkipped()) return;
    // The test name and the pid together keep concurrent runs and processes from sharing files.
    writable =
        std::filesystem::temp_directory_path() /
        ("RenderTextureTest." + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "." +
         std::to_string(::getpid()));
    std::filesystem::create_directories(writable);
    // The trailing slash makes saved names land inside the directory, so a save of "shot.png" ends
    // up at writable / "shot.png", as the first test expects.
    FileUtils::getInstance()->setWritablePath(writable.string() + "/");
    // Three channels per pixel: a 1x1 RGB image with no alpha.
    red = writePng("red.png", 1, 1, {255, 0, 0}, 3);
    green = writePng("green.png", 1, 1, {0, 255, 0}, 3);
  }

  void TearDown() override {
    RenderTest::TearDown();
    std::filesystem::remove_all(writable);
  }

  // A w x h block of a one-pixel image with its lower-left corner at (x, y).
  Sprite* block(const std::string& file, float x, float y, float w, float h) {
    // With the anchor at (0, 0), scaling a 1x1 image by (w, h) gives a w x h quad starting at (x,
    // y). For example, block(red, 0, 0, 16, 8) covers x 0..15 and y 0..7.
    Sprite* sprite = Sprite::create(file);
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(x, y);
    sprite->setScale(w, h);
    return sprite;
  }

  // Reads the whole file and decodes it. A decode failure records a non-fatal failure that names
  // the path and the error, and the default Decoded is still returned.
  png::Decoded readPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    png::Decoded decoded;
    std::string error;
    EXPECT_TRUE(png::decode(bytes.data(), bytes.size(), decoded, error)) << path << ": " << error;
    return decoded;
  }

  // Decoded pixels are 4 bytes each in top-down rows. For x 15 and row 8 of a 32-wide image, the
  // offset is (8 * 32 + 15) * 4 = 1084.
  static Rgba at(const png::Decoded& image, int x, int rowFromTop) {
    const unsigned char* p =
        image.pixels.data() + (std::size_t(rowFromTop) * std::size_t(image.width) + x) * 4;
    return Rgba{p[0], p[1], p[2], p[3]};
  }

  // A single mainLoop call renders one frame, and that is when queued saves and scheduled
  // callbacks run.
  void runScene(Scene* scene) {
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->mainLoop();
  }

  std::filesystem::path writable;
  std::string red, green;
};

TEST_F(RenderTextureTest, SavesWhatWasVisitedAsATopDownPngAfterTheFrame) {
  RenderTexture* rt = RenderTexture::create(32, 16);
  ASSERT_NE(rt, nullptr);
  // Red in the lower-left quarter, green along the top rows.
  Sprite* lower = block(red, 0, 0, 16, 8);
  Sprite* top = block(green, 0, 14, 32, 2);
  // The sprites are retained because they have no parent, so nothing else keeps them alive when
  // mainLoop drains the autorelease pool.
  lower->retain();
  top->retain();
  // The clear colour is blue. It shows wherever neither block draws.
  rt->beginWithClear(0, 0, 1, 1);
  lower->visit();
  top->visit();
  rt->end();
  std::string savedPath;
  RenderTexture* savedBy = nullptr;
  rt->saveToFile("shot.png", true, [&](RenderTexture* r, const std::string& path) {
    savedBy = r;
    savedPath = path;
  });
  const std::string expectedPath = (writable / "shot.png").string();
  // The callback has not run and no file exists until a frame is rendered.
  EXPECT_FALSE(std::filesystem::exists(expectedPath));  // nothing happens before the frame renders

  runScene(Scene::create());
  EXPECT_EQ(savedBy, rt);
  EXPECT_EQ(savedPath, expectedPath);
  png::Decoded image = readPng(expectedPath);
  ASSERT_EQ(image.width, 32);
  ASSERT_EQ(image.height, 16);
  EXPECT_TRUE(image.hasAlpha);
  // Rows from the top map to GL y = 15 - row. Rows 0 and 1 are y 15 and 14 (green), row 2 is y 13
  // (clear), row 8 is y 7 (the top row of red), and row 7 is y 8, just above red.
  EXPECT_EQ(at(image, 0, 0), kGreen);  // top row
  EXPECT_EQ(at(image, 31, 1), kGreen);
  EXPECT_EQ(at(image, 0, 2), (Rgba{0, 0, 255, 255}));  // the clear colour
  EXPECT_EQ(at(image, 0, 15), kRed);                   // bottom row
  EXPECT_EQ(at(image, 15, 8), kRed);
  EXPECT_EQ(at(image, 16, 15), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(at(image, 15, 7), (Rgba{0, 0, 255, 255}));
  lower->release();
  top->release();
}

TEST_F(RenderTextureTest, RgbSaveDropsAlphaAndTheTextureStartsCleared) {
  RenderTexture* rt = RenderTexture::create(4, 4);
  ASSERT_NE(rt, nullptr);
  // Nothing was drawn, so the saved image shows the texture's initial content. Passing false saves
  // RGB.
  rt->saveToFile("clear.png", false);
  runScene(Scene::create());
  png::Decoded image = readPng((writable / "clear.png").string());
  EXPECT_FALSE(image.hasAlpha);
  // The texture starts zero-filled. Without an alpha channel, the decoder reports alpha as 255.
  EXPECT_EQ(at(image, 2, 2), (Rgba{0, 0, 0, 255}));  // zero-filled, alpha dropped
}

TEST_F(RenderTextureTest, ItsSpriteShowsTheContentUprightInTheSameFrame) {
  RenderTexture* rt = RenderTexture::create(32, 32);
  ASSERT_NE(rt, nullptr);
  rt->setPosition(32, 32);  // the sprite is centred on the node: it covers 16..48
  Scene* scene = Scene::create();
  scene->addChild(rt);
  Sprite* lower = block(red, 0, 0, 32, 8);
  lower->retain();
  // Drawn from a scheduled callback: its commands run before the scene's in the same frame, so the frame of
  // the first call already shows the result.
  int calls = 0;
  scene->schedule(
      [&](float) {
        ++calls;
        rt->beginWithClear(0, 1, 0, 1);
        lower->visit();
        rt->end();
      },
      "draw");
  Director::getInstance()->runWithScene(scene);
  // Up to five frames are run until the scheduled callback fires, and then exactly one call is
  // required.
  for (int frame = 0; frame < 5 && calls == 0; ++frame) Director::getInstance()->mainLoop();
  ASSERT_EQ(calls, 1);
  auto pixels = readFramebuffer();
  // The red block fills texture rows 0..7, which land at screen y 16..23 when the texture is
  // upright. At y 24 the green clear begins.
  EXPECT_EQ(pixels.at(16, 16), kRed);
  EXPECT_EQ(pixels.at(47, 23), kRed);
  EXPECT_EQ(pixels.at(16, 24), kGreen);
  EXPECT_EQ(pixels.at(47, 47), kGreen);
  EXPECT_EQ(pixels.at(15, 16), kBlack);
  EXPECT_EQ(pixels.at(48, 47), kBlack);
  lower->release();
}

TEST_F(RenderTextureTest, NewImageReadsTheTextureNow) {
  RenderTexture* rt = RenderTexture::create(2, 2);
  ASSERT_NE(rt, nullptr);
  rt->retain();
  Sprite* lower = block(red, 0, 0, 2, 1);
  lower->retain();
  rt->begin();
  lower->visit();
  rt->end();
  runScene(Scene::create());
  // Flipped output is top-down, and raw output is in GL order. In a 2x2 RGBA image, byte 8 is the
  // red channel of the second row's first pixel.
  Image* flipped = rt->newImage(true);
  Image* raw = rt->newImage(false);
  ASSERT_NE(flipped, nullptr);
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(flipped->getData()[0], 0);    // top row: untouched
  EXPECT_EQ(flipped->getData()[8], 255);  // bottom row: red
  EXPECT_EQ(raw->getData()[0], 255);      // GL order: bottom row first
  flipped->release();
  raw->release();
  lower->release();
  rt->release();
}

// The handle that asked for a save may drop the render texture before the frame renders.
TEST_F(RenderTextureTest, SaveKeepsTheRenderTextureAliveUntilItsCallbackHasRun) {
  RenderTexture* rt = RenderTexture::create(8, 8);
  ASSERT_NE(rt, nullptr);
  rt->retain();
  Director::getInstance()->runWithScene(Scene::create());
  Director::getInstance()->mainLoop();  // the pool has let go of it: only our reference is left
  ASSERT_EQ(rt->getReferenceCount(), 1u);

  bool called = false;
  rt->beginWithClear(1, 0, 0, 1);
  rt->end();
  rt->saveToFile("late.png", true, [&](RenderTexture* r, const std::string&) {
    called = true;
    EXPECT_NE(r->getSprite(), nullptr);  // still a live object
  });
  rt->release();  // the holder drops it before the frame
  Director::getInstance()->mainLoop();
  EXPECT_TRUE(called);
  // The texture was cleared red, so an interior pixel such as (4, 4) is red.
  EXPECT_EQ(at(readPng((writable / "late.png").string()), 4, 4), kRed);
}

TEST_F(RenderTextureTest, InvalidSizesGiveNull) {
  testing::internal::CaptureStdout();
  // A zero size, a negative size and an oversized dimension each give null.
  EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
  EXPECT_EQ(RenderTexture::create(10, -1), nullptr);
  EXPECT_EQ(RenderTexture::create(100000, 10), nullptr);
  // Each rejection prints a message to stdout.
  EXPECT_FALSE(testing::internal::GetCapturedStdout().empty());
}

}  // namespace
