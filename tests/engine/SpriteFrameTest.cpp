/*
 * Tests sprite frames loaded from plist atlases. It covers parsing of size and rect strings,
 * loading plist formats 0, 2 and 3 into SpriteFrameCache, and refusing broken atlases and frames
 * that reach outside the texture. It also checks that the first atlas keeps a shared frame name,
 * and how sprites draw trimmed, rotated and flipped frames. The fixture writes a 16x16 RGBA atlas
 * PNG and builds plist XML as strings, written beside that PNG. The cache singleton is destroyed
 * before and after each test so that no frames carry over.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "2d/CCScene.h"
#include "2d/CCSprite.h"
#include "2d/CCSpriteFrame.h"
#include "2d/CCSpriteFrameCache.h"
#include "base/CCDirector.h"
#include "deprecated/CCNS.h"
#include "renderer/CCTexture2D.h"
#include "support/gl/GLTestFixture.h"

namespace {

using namespace cocos2d;
using glsupport::Pixels;
using glsupport::Rgba;

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kYellow{255, 255, 0, 255},
    kBlack{0, 0, 0, 255};

TEST(GeometryFromStringTest, SizesAndRectangles) {
  EXPECT_EQ(SizeFromString("{3,4.5}").width, 3);
  EXPECT_EQ(SizeFromString("{3,4.5}").height, 4.5f);
  // A string with one component gives a zero width, not a partly parsed size.
  EXPECT_EQ(SizeFromString("{3}").width, 0);
  const Rect r = RectFromString("{{1,2},{30,40}}");
  EXPECT_EQ(r.origin.x, 1);
  EXPECT_EQ(r.origin.y, 2);
  EXPECT_EQ(r.size.width, 30);
  EXPECT_EQ(r.size.height, 40);
  // The malformed strings cover an empty string, missing outer braces, a missing comma, bare
  // numbers, three components and an unclosed brace. Each must give an all-zero rect.
  for (const char* bad : {"", "{1,2},{3,4}", "{{1,2}{3,4}}", "{{1,2},3,4}", "{{1,2,3},{4,5}}", "{{1,2},{3,4}"}) {
    const Rect z = RectFromString(bad);
    EXPECT_TRUE(z.origin.x == 0 && z.origin.y == 0 && z.size.width == 0 && z.size.height == 0) << bad;
  }
}

// A 16 x 16 atlas:
//   (0,0) 4x4 red; (4,0) 2x2 green (a frame trimmed from a 6 x 6 image);
//   (0,8) 2 wide x 4 tall, stored turned: top half blue, bottom half yellow (a 4 x 2 image whose left is
//   blue and right is yellow).
class SpriteFrameTest : public glsupport::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (IsSkipped()) return;
    // The atlas is zero-filled, so unused texels are transparent black.
    std::vector<std::uint8_t> rgba(16 * 16 * 4, 0);
    auto fill = [&](int x0, int y0, int w, int h, Rgba c) {
      for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
          // Rows count from the top of the PNG, at 16 pixels and 4 bytes per pixel.
          std::uint8_t* p = &rgba[std::size_t(y * 16 + x) * 4];
          p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    };
    fill(0, 0, 4, 4, kRed);
    fill(4, 0, 2, 2, kGreen);
    // The rotated frame is stored 2 wide and 4 tall at (0, 8): blue in rows 8..9 and yellow in
    // rows 10..11.
    fill(0, 8, 2, 2, kBlue);
    fill(0, 10, 2, 2, kYellow);
    atlasImage = writePng("atlas.png", 16, 16, rgba);
    SpriteFrameCache::destroyInstance();
  }

  void TearDown() override {
    SpriteFrameCache::destroyInstance();
    RenderTest::TearDown();
  }

  std::string writeText(const std::string& name, const std::string& text) {
    // The file is named after the atlas image so that it lies in the same directory as it.
    const std::string path = atlasImage + "." + name;
    std::ofstream(path, std::ios::binary) << text;
    files.push_back(path);
    return path;
  }

  // Wraps frame entries in a frames dict and adds metadata with the format number and
  // textureFileName.
  static std::string plist(const std::string& frames, int format, const std::string& texture) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) +
           "</integer><key>textureFileName</key><string>" + texture + "</string></dict></dict></plist>\n";
  }

  // One format-2 entry: rect, offset, rotated flag and source size. Rect, offset and source size
  // are given as brace strings.
  static std::string frame2(const std::string& name, const std::string& rect, bool rotated, const std::string& offset,
                            const std::string& source) {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect + "</string><key>offset</key><string>" +
           offset + "</string><key>rotated</key>" + (rotated ? "<true/>" : "<false/>") +
           "<key>sourceSize</key><string>" + source + "</string></dict>";
  }

  // Keeps only the file name. When there is no '/', rfind returns npos, and npos + 1 wraps to 0,
  // so the whole string is kept.
  std::string textureName() const { return atlasImage.substr(atlasImage.rfind('/') + 1); }

  // The standard atlas in format 2, plus a frame that reaches past the texture's edge.
  std::string standardAtlas() {
    return writeText("atlas.plist",
                     plist(frame2("red", "{{0,0},{4,4}}", false, "{0,0}", "{4,4}") +
                               frame2("trimmed", "{{4,0},{2,2}}", false, "{1,-1}", "{6,6}") +
                               frame2("turned", "{{0,8},{4,2}}", true, "{0,0}", "{4,2}") +
                               frame2("outside", "{{14,14},{4,4}}", false, "{0,0}", "{4,4}"),
                           2, textureName()));
  }

  Pixels frameWith(const std::vector<Node*>& nodes) {
    Scene* scene = Scene::create();
    for (Node* node : nodes) scene->addChild(node);
    auto* director = Director::getInstance();
    if (director->getRunningScene())
      director->replaceScene(scene);
    else
      director->runWithScene(scene);
    director->mainLoop();
    return readFramebuffer();
  }

  Sprite* placed(const std::string& frameName, float x, float y) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(frameName);
    EXPECT_NE(sprite, nullptr) << frameName;
    // An empty sprite is returned in place of null, so later calls in the test do not dereference
    // null after the failure is recorded.
    if (!sprite) return Sprite::create();
    sprite->getTexture()->setAliasTexParameters();
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setPosition(x, y);
    return sprite;
  }

  std::string atlasImage;
};

TEST_F(SpriteFrameTest, LoadsFramesAndRefusesThoseOutsideTheTexture) {
  auto* cache = SpriteFrameCache::getInstance();
  const std::string atlas = standardAtlas();
  cache->addSpriteFramesWithFile(atlas);
  EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded(atlas));
  SpriteFrame* trimmed = cache->getSpriteFrameByName("trimmed");
  ASSERT_NE(trimmed, nullptr);
  EXPECT_EQ(trimmed->getRect().origin.x, 4);
  EXPECT_EQ(trimmed->getOffset(), Vec2(1, -1));
  EXPECT_EQ(trimmed->getOriginalSize().width, 6);
  ASSERT_NE(cache->getSpriteFrameByName("turned"), nullptr);
  EXPECT_TRUE(cache->getSpriteFrameByName("turned")->isRotated());
  // "outside" spans 14..18 on a 16-pixel texture, so it is not stored. Creating a sprite by name
  // gives null for that frame and for an unknown one.
  EXPECT_EQ(cache->getSpriteFrameByName("outside"), nullptr);
  EXPECT_EQ(Sprite::createWithSpriteFrameName("outside"), nullptr);
  EXPECT_EQ(Sprite::createWithSpriteFrameName("nothing"), nullptr);
}

TEST_F(SpriteFrameTest, TheFirstAtlasKeepsASharedName) {
  auto* cache = SpriteFrameCache::getInstance();
  cache->addSpriteFramesWithFile(standardAtlas());
  cache->addSpriteFramesWithFile(
      writeText("second.plist", plist(frame2("red", "{{8,8},{4,4}}", false, "{0,0}", "{4,4}") +
                                          frame2("more", "{{8,8},{4,4}}", false, "{0,0}", "{4,4}"),
                                      2, textureName())));
  // The second atlas redefines "red" at x 8, but the first definition (x 0) stays. New names such
  // as "more" are still added.
  EXPECT_EQ(cache->getSpriteFrameByName("red")->getRect().origin.x, 0);
  EXPECT_NE(cache->getSpriteFrameByName("more"), nullptr);
}

TEST_F(SpriteFrameTest, MissingOrBrokenAtlasesAddNothing) {
  auto* cache = SpriteFrameCache::getInstance();
  cache->addSpriteFramesWithFile("/no/such.plist");
  // The atlas's texture file does not exist.
  cache->addSpriteFramesWithFile(writeText("notexture.plist", plist(frame2("a", "{{0,0},{1,1}}", false, "{0,0}", "{1,1}"), 2,
                                                                    "missing.png")));
  // The XML is truncated.
  cache->addSpriteFramesWithFile(writeText("garbage.plist", "<plist><dict><key>frames</key><string>x"));
  // The format number 7 is not one the loader accepts.
  cache->addSpriteFramesWithFile(writeText("format.plist", plist(frame2("b", "{{0,0},{1,1}}", false, "{0,0}", "{1,1}"), 7,
                                                                 textureName())));
  EXPECT_EQ(cache->getSpriteFrameByName("a"), nullptr);
  EXPECT_EQ(cache->getSpriteFrameByName("b"), nullptr);
}

TEST_F(SpriteFrameTest, FormatsZeroAndThreeWithAliases) {
  auto* cache = SpriteFrameCache::getInstance();
  // Format 0 uses separate numeric keys. The negative originalWidth -6 is expected to come out as
  // 6.
  cache->addSpriteFramesWithFile(writeText(
      "zero.plist", plist("<key>z</key><dict><key>x</key><real>4</real><key>y</key><real>0</real><key>width</key>"
                          "<real>2</real><key>height</key><real>2</real><key>offsetX</key><real>1</real>"
                          "<key>offsetY</key><real>-1</real><key>originalWidth</key><integer>-6</integer>"
                          "<key>originalHeight</key><integer>6</integer></dict>"
                          "<key>least</key><dict><key>width</key><real>2</real><key>height</key><real>2</real>"
                          "<key>originalWidth</key><integer>-2147483648</integer>"
                          "<key>originalHeight</key><integer>2147483647</integer></dict>",
                          0, textureName())));
  cache->addSpriteFramesWithFile(writeText(
      "three.plist",
      plist("<key>t</key><dict><key>aliases</key><array><string>t-alias</string></array><key>spriteOffset</key>"
            "<string>{0,0}</string><key>spriteSize</key><string>{4,2}</string><key>spriteSourceSize</key>"
            "<string>{4,2}</string><key>textureRect</key><string>{{0,8},{4,2}}</string><key>textureRotated</key>"
            "<true/></dict>",
            3, textureName())));
  SpriteFrame* z = cache->getSpriteFrameByName("z");
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->getOffset(), Vec2(1, -1));
  EXPECT_EQ(z->getOriginalSize().width, 6);
  // Sizes are magnitudes, the least int's too.
  SpriteFrame* least = cache->getSpriteFrameByName("least");
  ASSERT_NE(least, nullptr);
  // 2147483648 is beyond the range of int, but as a power of two it is exact in float.
  EXPECT_EQ(least->getOriginalSize().width, 2147483648.0f);
  EXPECT_EQ(least->getOriginalSize().height, 2147483648.0f);
  // The alias and the frame's own name return the same object.
  SpriteFrame* t = cache->getSpriteFrameByName("t-alias");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t, cache->getSpriteFrameByName("t"));
  EXPECT_TRUE(t->isRotated());
}

TEST_F(SpriteFrameTest, AtlasSpritesDrawTheirFramesTrimmedAndTurned) {
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile(standardAtlas());
  Sprite* red = placed("red", 4, 4);
  Sprite* trimmed = placed("trimmed", 20, 4);
  Sprite* turned = placed("turned", 40, 4);
  EXPECT_EQ(trimmed->getContentSize().width, 6);
  // The sprite takes the source size, 6x6. The 2x2 frame is centred and then shifted by the
  // offset: (6 - 2) / 2 + 1 = 3 and (6 - 2) / 2 - 1 = 1.
  EXPECT_EQ(trimmed->getOffsetPosition(), Vec2(3, 1));
  EXPECT_EQ(turned->getContentSize().width, 4);
  EXPECT_EQ(turned->getContentSize().height, 2);
  const Pixels pixels = frameWith({red, trimmed, turned});
  // red: x 4..7, y 4..7
  EXPECT_EQ(pixels.at(4, 4), kRed);
  EXPECT_EQ(pixels.at(7, 7), kRed);
  EXPECT_EQ(pixels.at(8, 4), kBlack);
  // trimmed: 2 x 2 at (20 + 3, 4 + 1) inside its 6 x 6 box
  EXPECT_EQ(pixels.at(23, 5), kGreen);
  EXPECT_EQ(pixels.at(24, 6), kGreen);
  EXPECT_EQ(pixels.at(22, 5), kBlack);
  EXPECT_EQ(pixels.at(23, 4), kBlack);
  EXPECT_EQ(pixels.at(25, 7), kBlack);
  // turned: upright again, 4 x 2, blue on the left and yellow on the right
  EXPECT_EQ(pixels.at(40, 4), kBlue);
  EXPECT_EQ(pixels.at(41, 5), kBlue);
  EXPECT_EQ(pixels.at(42, 4), kYellow);
  EXPECT_EQ(pixels.at(43, 5), kYellow);
  EXPECT_EQ(pixels.at(40, 6), kBlack);
}

TEST_F(SpriteFrameTest, FlippingMirrorsTheFrameAndItsOffset) {
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile(standardAtlas());
  Sprite* trimmed = placed("trimmed", 20, 4);
  trimmed->setFlippedX(true);
  Sprite* turned = placed("turned", 40, 4);
  turned->setFlippedX(true);
  // Flipping negates the x offset: (6 - 2) / 2 - 1 = 1. The green square moves to x 21..22.
  EXPECT_EQ(trimmed->getOffsetPosition(), Vec2(1, 1));
  const Pixels pixels = frameWith({trimmed, turned});
  EXPECT_EQ(pixels.at(21, 5), kGreen);
  EXPECT_EQ(pixels.at(23, 5), kBlack);
  // The turned frame is mirrored as well: yellow now starts at x 40 and blue ends at x 43.
  EXPECT_EQ(pixels.at(40, 4), kYellow);
  EXPECT_EQ(pixels.at(43, 4), kBlue);
}

TEST_F(SpriteFrameTest, SetSpriteFrameSwitchesWhatASpriteShows) {
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile(standardAtlas());
  Sprite* sprite = placed("red", 4, 4);
  SpriteFrame* trimmed = SpriteFrameCache::getInstance()->getSpriteFrameByName("trimmed");
  EXPECT_FALSE(sprite->isFrameDisplayed(trimmed));
  sprite->setSpriteFrame("trimmed");
  EXPECT_TRUE(sprite->isFrameDisplayed(trimmed));
  EXPECT_EQ(sprite->getContentSize().width, 6);
  // An unknown name leaves the current frame in place.
  sprite->setSpriteFrame("no such frame");
  EXPECT_TRUE(sprite->isFrameDisplayed(trimmed));
  // The returned frame carries the trimmed frame's offset and original size.
  SpriteFrame* copy = sprite->getSpriteFrame();
  EXPECT_EQ(copy->getOffset(), Vec2(1, -1));
  EXPECT_EQ(copy->getOriginalSize().width, 6);
}

}  // namespace
