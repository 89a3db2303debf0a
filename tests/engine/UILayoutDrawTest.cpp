// Layout drawing: background colours, and clipping of the layout and its children to its rectangle.

#include "2d/CCScene.h"
#include "base/CCDirector.h"
#include "support/gl/GLTestFixture.h"
#include "ui/UILayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace cocos2d;
using glsupport::Pixels;
using glsupport::Rgba;
using ui::Layout;

constexpr Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kClear{0, 0, 0, 255};

class UILayoutDrawTest : public glsupport::RenderTest {
 protected:
  Pixels frameWith(Node* node) {
    Scene* scene = Scene::create();
    scene->addChild(node);
    Director* director = Director::getInstance();
    if (director->getRunningScene())
      director->replaceScene(scene);
    else
      director->runWithScene(scene);
    director->mainLoop();
    return readFramebuffer();
  }

  static Layout* solid(const Color3B& color, float x, float y, float width, float height) {
    Layout* layout = Layout::create();
    layout->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    layout->setBackGroundColor(color);
    layout->setContentSize(Size(width, height));
    layout->setPosition(Vec2(x, y));
    return layout;
  }
};

// A red 20x20 layout at (10, 10) holding a blue child larger than the screen: clipped, the blue shows only
// inside the red layout's square; nested, a second clipping layout cuts it down further.
TEST_F(UILayoutDrawTest, ClippingKeepsChildrenInsideTheLayout) {
  Director::getInstance()->setClearColor(Color4F(0, 0, 0, 1));
  Layout* outer = solid(Color3B::RED, 10, 10, 20, 20);
  outer->addChild(solid(Color3B::BLUE, -10, -10, 64, 64));
  Pixels unclipped = frameWith(outer);
  EXPECT_EQ(unclipped.at(5, 5), kBlue);
  EXPECT_EQ(unclipped.at(40, 40), kBlue);

  Layout* clipped = solid(Color3B::RED, 10, 10, 20, 20);
  clipped->setClippingEnabled(true);
  Layout* inner = solid(Color3B::BLUE, -10, -10, 64, 64);
  clipped->addChild(inner);
  Pixels pixels = frameWith(clipped);
  EXPECT_EQ(pixels.at(5, 5), kClear);
  EXPECT_EQ(pixels.at(40, 40), kClear);
  EXPECT_EQ(pixels.at(10, 10), kBlue);
  EXPECT_EQ(pixels.at(29, 29), kBlue);
  EXPECT_EQ(pixels.at(30, 30), kClear);

  // The inner layout clips too: its own rectangle lies beyond the outer one, which still bounds it.
  Layout* nested = solid(Color3B::RED, 10, 10, 20, 20);
  nested->setClippingEnabled(true);
  Layout* wide = solid(Color3B::BLUE, 5, 5, 64, 64);
  wide->setClippingEnabled(true);
  nested->addChild(wide);
  pixels = frameWith(nested);
  EXPECT_EQ(pixels.at(12, 12), kRed);
  EXPECT_EQ(pixels.at(16, 16), kBlue);
  EXPECT_EQ(pixels.at(29, 29), kBlue);
  EXPECT_EQ(pixels.at(31, 31), kClear);
  EXPECT_EQ(wide->getClippingRect().size.width, 15.f);
}

}  // namespace
