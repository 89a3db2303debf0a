/*
 * Draws sprites through one Director frame each and checks framebuffer pixels, where at(x, y)
 * counts y from the bottom. Most checks use an 8x8 PNG of four solid 4x4 quadrants with nearest
 * filtering. A transform's outcome is then verified by sampling the four corners of the expected
 * square, which shows where each quadrant ended up, and one pixel past each edge, which must stay
 * black. Further tests cover colour and opacity modulation on premultiplied and straight-alpha
 * textures, z-order rules, invisible and empty sprites, draw-call batching, and missing files.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "2d/CCScene.h"
#include "2d/CCSprite.h"
#include "base/CCDirector.h"
#include "renderer/CCRenderer.h"
#include "renderer/CCTexture2D.h"
#include "renderer/CCTextureCache.h"
#include "support/gl/GLTestFixture.h"

namespace {

using namespace cocos2d;
using glsupport::Pixels;
using glsupport::Rgba;

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

class SpriteDrawTest : public glsupport::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (IsSkipped()) return;
    // 8x8 image, 4x4 quadrants: red top-left, green top-right, blue bottom-left, white bottom-right.
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        // PNG rows are stored top-down, so y < 4 is the top half of the image.
        const Rgba c = y < 4 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kBlue : kWhite);
        rgb.insert(rgb.end(), {c.r, c.g, c.b});
      }
    quadrants = writePng("quadrants.png", 8, 8, rgb, 3);
  }

  // A sprite of the quadrant image with nearest-neighbour filtering, so that every pixel is exact.
  Sprite* quadrantSprite() {
    Sprite* sprite = Sprite::create(quadrants);
    EXPECT_NE(sprite, nullptr);
    // The texture is shared through the cache, so nearest filtering applies to every sprite made
    // from this file.
    sprite->getTexture()->setAliasTexParameters();
    return sprite;
  }

  // Runs one frame of a scene holding the given nodes and reads the framebuffer back.
  Pixels frameWith(const std::vector<Node*>& nodes) {
    Scene* scene = Scene::create();
    for (Node* node : nodes) scene->addChild(node);
    auto* director = Director::getInstance();
    // A scene is run on the first use. Later calls replace the running one, so earlier nodes are
    // gone.
    if (director->getRunningScene())
      director->replaceScene(scene);
    else
      director->runWithScene(scene);
    director->mainLoop();
    return readFramebuffer();
  }

  // The four quadrant colours seen at the given pixels (top-left, top-right, bottom-left, bottom-right).
  static void expectQuadrants(const Pixels& pixels, int left, int bottom, int size,
                              const Rgba (&expected)[4]) {
    // For left 16, bottom 26 and size 8, the corners are sampled at x 16/23 and y 26/33, and the
    // outside checks use x 15/24 and y 25/34.
    const int last = size - 1;
    EXPECT_EQ(pixels.at(left, bottom + last), expected[0]) << "top-left";
    EXPECT_EQ(pixels.at(left + last, bottom + last), expected[1]) << "top-right";
    EXPECT_EQ(pixels.at(left, bottom), expected[2]) << "bottom-left";
    EXPECT_EQ(pixels.at(left + last, bottom), expected[3]) << "bottom-right";
    // Just outside the four edges.
    EXPECT_EQ(pixels.at(left - 1, bottom), kBlack) << "left edge";
    EXPECT_EQ(pixels.at(left + size, bottom), kBlack) << "right edge";
    EXPECT_EQ(pixels.at(left, bottom - 1), kBlack) << "bottom edge";
    EXPECT_EQ(pixels.at(left, bottom + size), kBlack) << "top edge";
  }

  std::string quadrants;
};

TEST_F(SpriteDrawTest, CreateGivesTheWholeImageCentredOnItsAnchor) {
  Sprite* sprite = quadrantSprite();
  EXPECT_EQ(sprite->getContentSize().width, 8.0f);
  EXPECT_EQ(sprite->getContentSize().height, 8.0f);
  EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(Sprite::create(quadrants)->getTexture(), sprite->getTexture());  // shared through the cache
}

TEST_F(SpriteDrawTest, TransformsPlaceTheQuadrantsExactly) {
  const struct {
    const char* name;
    std::function<void(Sprite*)> setup;
    int left, bottom, size;
    // Colours expected at the top-left, top-right, bottom-left and bottom-right corners of the
    // square the sprite occupies on screen.
    Rgba expected[4];
  } cases[] = {
      {"position, centre anchor",
       [](Sprite* s) { s->setPosition(20, 30); },
       16,
       26,
       8,
       {kRed, kGreen, kBlue, kWhite}},
      {"anchor at the lower-left",
       [](Sprite* s) {
         s->setAnchorPoint(Vec2(0, 0));
         s->setPosition(10, 12);
       },
       10,
       12,
       8,
       {kRed, kGreen, kBlue, kWhite}},
      {"anchor at the upper-right",
       [](Sprite* s) {
         // With the anchor at the upper-right, the 8x8 image ends at (40, 40), so it covers
         // 32..39.
         s->setAnchorPoint(Vec2(1, 1));
         s->setPosition(40, 40);
       },
       32,
       32,
       8,
       {kRed, kGreen, kBlue, kWhite}},
      {"scale 2",
       [](Sprite* s) {
         s->setPosition(32, 32);
         // Sixteen pixels wide around the centre (32, 32): from 24 to 39.
         s->setScale(2);
       },
       24,
       24,
       16,
       {kRed, kGreen, kBlue, kWhite}},
      {"rotation 90 is clockwise",
       [](Sprite* s) {
         s->setPosition(20, 20);
         // A clockwise quarter turn moves the bottom-left quadrant (blue) to the top-left and the
         // top-left (red) to the top-right.
         s->setRotation(90);
       },
       16,
       16,
       8,
       {kBlue, kRed, kWhite, kGreen}},
      {"rotation -90",
       [](Sprite* s) {
         s->setPosition(20, 20);
         s->setRotation(-90);
       },
       16,
       16,
       8,
       {kGreen, kWhite, kRed, kBlue}},
      {"negative x scale mirrors",
       [](Sprite* s) {
         s->setPosition(20, 20);
         s->setScaleX(-1);
       },
       16,
       16,
       8,
       {kGreen, kRed, kWhite, kBlue}},
      {"flipped y",
       [](Sprite* s) {
         s->setPosition(20, 20);
         // A vertical flip swaps the rows: blue and white go to the top, red and green to the
         // bottom.
         s->setFlippedY(true);
       },
       16,
       16,
       8,
       {kBlue, kWhite, kRed, kGreen}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sprite* sprite = quadrantSprite();
    c.setup(sprite);
    expectQuadrants(frameWith({sprite}), c.left, c.bottom, c.size, c.expected);
  }
}

TEST_F(SpriteDrawTest, ParentTransformsApplyToChildren) {
  Node* parent = Node::create();
  parent->setPosition(30, 10);
  parent->setScale(2);
  Sprite* sprite = quadrantSprite();
  sprite->setAnchorPoint(Vec2(0, 0));
  sprite->setPosition(1, 2);
  parent->addChild(sprite);
  // World origin of the sprite: (30 + 2 * 1, 10 + 2 * 2), 16 pixels wide.
  expectQuadrants(frameWith({parent}), 32, 14, 16, {kRed, kGreen, kBlue, kWhite});
}

TEST_F(SpriteDrawTest, ColourAndOpacityModulateTheTexture) {
  const std::string alphaImage =
      writePng("white-alpha.png", 1, 1, {255, 255, 255, 255});                          // premultiplied path
  const std::string opaqueImage = writePng("white-rgb.png", 1, 1, {255, 255, 255}, 3);  // straight alpha path
  const struct {
    const char* name;
    std::string file;
    Color3B color;
    GLubyte opacity;
    Rgba expected;
    int tolerance;
  } cases[] = {
      {"colour, premultiplied texture", alphaImage, Color3B(255, 128, 0), 255, Rgba{255, 128, 0, 255}, 0},
      {"colour, opaque texture", opaqueImage, Color3B(0, 64, 255), 255, Rgba{0, 64, 255, 255}, 0},
      {"half opacity, premultiplied", alphaImage, Color3B::WHITE, 128, Rgba{128, 128, 128, 255}, 1},
      // Straight alpha blends the framebuffer alpha too: 0.5 * 0.5 + 1 * 0.5.
      {"half opacity, opaque", opaqueImage, Color3B::WHITE, 128, Rgba{128, 128, 128, 191}, 1},
      {"colour and opacity", alphaImage, Color3B(200, 100, 0), 51, Rgba{40, 20, 0, 255}, 1},
      {"transparent", opaqueImage, Color3B::WHITE, 0, kBlack, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sprite* sprite = Sprite::create(c.file);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture()->hasPremultipliedAlpha(), c.file == alphaImage);
    sprite->setAnchorPoint(Vec2(0, 0));
    // A 1x1 image scaled by 64 from the origin fills 0..63, so (32, 32) lies inside.
    sprite->setScale(64);
    sprite->setColor(c.color);
    sprite->setOpacity(c.opacity);
    const Rgba actual = frameWith({sprite}).at(32, 32);
    // A tolerance of 1 absorbs rounding in the half and partial opacity cases.
    EXPECT_TRUE(glsupport::near(actual, c.expected, c.tolerance)) << actual;
  }
}

TEST_F(SpriteDrawTest, ZOrderDecidesWhichSpriteIsOnTop) {
  const std::string red = writePng("red.png", 1, 1, {255, 0, 0}, 3);
  const std::string green = writePng("green.png", 1, 1, {0, 255, 0}, 3);
  // Each sprite is a 32x32 quad. Red at x 0 covers 0..31 and green at x 16 covers 16..47, so x 24
  // is in the overlap.
  auto overlapping = [&](const std::string& file, int x) {
    Sprite* s = Sprite::create(file);
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(float(x), 0);
    s->setScale(32);
    return s;
  };
  // Equal z: the later one is on top. Overlap: x 16..32.
  Sprite* a = overlapping(red, 0);
  Sprite* b = overlapping(green, 16);
  Pixels pixels = frameWith({a, b});
  EXPECT_EQ(pixels.at(8, 8), kRed);
  EXPECT_EQ(pixels.at(24, 8), kGreen);
  EXPECT_EQ(pixels.at(40, 8), kGreen);

  // A lower z goes below whatever the order of adding.
  a = overlapping(red, 0);
  b = overlapping(green, 16);
  b->setLocalZOrder(-1);
  EXPECT_EQ(frameWith({a, b}).at(24, 8), kRed);

  // Reordering later brings a sprite to the front again.
  a = overlapping(red, 0);
  b = overlapping(green, 16);
  Scene* scene = Scene::create();
  scene->addChild(a, 1);
  scene->addChild(b, 1);
  Director::getInstance()->replaceScene(scene);
  Director::getInstance()->mainLoop();
  EXPECT_EQ(readFramebuffer().at(24, 8), kGreen);
  // Changing z on a running scene takes effect on the next frame without re-adding the node.
  a->setLocalZOrder(2);
  Director::getInstance()->mainLoop();
  EXPECT_EQ(readFramebuffer().at(24, 8), kRed);

  // A child with negative z is drawn before its parent.
  Sprite* parent = overlapping(red, 0);
  Sprite* child = Sprite::create(green);
  child->setAnchorPoint(Vec2(0, 0));
  // The child's 1x1 image inherits the parent's scale of 32 and covers the same area. At z -1 it
  // is drawn first and hidden under red.
  parent->addChild(child, -1);
  EXPECT_EQ(frameWith({parent}).at(8, 8), kRed);
  child->setLocalZOrder(1);
  Director::getInstance()->mainLoop();
  EXPECT_EQ(readFramebuffer().at(8, 8), kGreen);
}

TEST_F(SpriteDrawTest, InvisibleSpritesAndEmptySpritesDrawNothing) {
  Sprite* hidden = quadrantSprite();
  hidden->setPosition(20, 20);
  hidden->setVisible(false);
  Sprite* empty = Sprite::create();
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->getContentSize().width, 0.0f);
  Pixels pixels = frameWith({hidden, empty});
  EXPECT_EQ(pixels.at(20, 20), kBlack);
  EXPECT_EQ(Director::getInstance()->getRenderer()->getDrawnVertices(), 4);  // the empty sprite's zero quad
}

TEST_F(SpriteDrawTest, SpritesOfOneTextureShareADrawCall) {
  std::vector<Node*> sprites;
  for (int i = 0; i < 10; ++i) {
    Sprite* s = quadrantSprite();
    s->setPosition(float(4 + i * 6), 20);
    s->setRotation(float(i * 10));
    sprites.push_back(s);
  }
  frameWith(sprites);
  EXPECT_EQ(Director::getInstance()->getRenderer()->getDrawnBatches(), 1);
  // Ten sprites of one texture merge into a single batch of 4 vertices each: 40 in all.
  EXPECT_EQ(Director::getInstance()->getRenderer()->getDrawnVertices(), 40);
}

TEST_F(SpriteDrawTest, MissingImageGivesNull) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(Sprite::create("/no/such/image.png"), nullptr);
  // Only the first failure's message is checked. The empty name must also give null.
  EXPECT_EQ(Sprite::create(""), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Sprite: cannot load /no/such/image.png"),
            std::string::npos);
}

}  // namespace
