// Screenshots written headless: by scripts through "Util.ScreenShot", and the capture's own rules.
#include <gtest/gtest.h>

#include <filesystem>

#include "2d/CCSprite.h"
#include "SceneFixture.h"
#include "util/ScreenShot.h"

namespace {

using cocos2d::Size;
using cocos2d::Vec2;
using gametest::Script;
using glsupport::Rgba;
constexpr std::uint8_t W = 20;
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kClear{0, 0, 0, 0};  // a render texture starts cleared to zero

class ScreenShotTest : public gametest::SceneScriptTest {
protected:
  // A red 8 x 8 block centred on (x, y), in the scene.
  cocos2d::Sprite* block(float x, float y) {
    // writePixel's image is scaled by 8 to make the 8 x 8 block, so a block at (x, y) spans x - 4
    // to x + 4 on both axes.
    auto* sprite = cocos2d::Sprite::create(writePixel("red.png", 255, 0, 0));
    sprite->setPosition(x, y);
    sprite->setScale(8.0f);
    scene->addChild(sprite);
    return sprite;
  }
};

TEST_F(ScreenShotTest, ScriptShotsTheRunningSceneIntoTheDefaultFile) {
  block(16, 16);
  Script s = script();
  s.alloc(1, "Util.ScreenShot").call(W, "Util.ScreenShot", "void shot()", {1});
  s.ret();
  const std::string name = function("shoot", s);
  build();
  ASSERT_TRUE(run(name));
  EXPECT_FALSE(std::filesystem::exists(folder / "screenshot.png")) << "written when the frame renders";
  frame();
  const auto image = readShot("screenshot.png");
  ASSERT_EQ(image.width, kSize);
  ASSERT_EQ(image.height, kSize);
  // Image rows run top-down while scene y runs up, so scene point (16, 16) is read at row kSize -
  // 1 - 16. Point (40, 40) lies outside the block's 12..20 span and keeps the cleared colour.
  EXPECT_EQ(at(image, 16, kSize - 1 - 16), kRed);
  EXPECT_EQ(at(image, 40, kSize - 1 - 40), kClear);
  EXPECT_EQ(scene->getPosition(), Vec2::ZERO) << "the window-sized capture does not move the scene";
}

TEST_F(ScreenShotTest, CaptureAroundAPointMovesTheNodeThere) {
  block(40, 40);
  util::ScreenShot().shot(Size(32, 32), Vec2(40, 40), scene, "part.png");
  // The node moves by the texture's centre minus the point: 16 - 40 = -24 on each axis. That puts
  // scene point (40, 40), the block's centre, at texel (16, 16).
  EXPECT_EQ(scene->getPosition(), Vec2(-24, -24)) << "the point at the texture's centre; the node stays moved";
  frame();
  const auto image = readShot("part.png");
  ASSERT_EQ(image.width, 32);
  ASSERT_EQ(image.height, 32);
  EXPECT_EQ(at(image, 16, 16), kRed);
  EXPECT_EQ(at(image, 2, 2), kClear);
}

TEST_F(ScreenShotTest, NothingHappensWithoutANodeOrARenderTexture) {
  block(16, 16);
  // A null node and a zero-width size are both refused: neither writes a file, and the scene keeps
  // its position.
  util::ScreenShot().shot(nullptr, "none.png");
  util::ScreenShot().shot(Size(0, 10), Vec2(40, 40), scene, "empty.png");
  EXPECT_EQ(scene->getPosition(), Vec2::ZERO);
  frame();
  EXPECT_FALSE(std::filesystem::exists(folder / "none.png"));
  EXPECT_FALSE(std::filesystem::exists(folder / "empty.png"));
}

}  // namespace
