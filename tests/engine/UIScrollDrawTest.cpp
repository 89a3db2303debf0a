// Scroll and list views on screen: the content clipped to the view with its scroll bar over it, and a
// list jumped to an item.

#include "2d/CCScene.h"
#include "base/CCDirector.h"
#include "support/gl/GLTestFixture.h"
#include "ui/UIListView.h"
#include "ui/UIScrollView.h"

#include <gtest/gtest.h>

namespace {

using namespace cocos2d;
using glsupport::Pixels;
using glsupport::Rgba;

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kClear{0, 0, 0, 255};

class UIScrollDrawTest : public glsupport::RenderTest {
 protected:
  Pixels frameWith(Node* node) {
    Director::getInstance()->setClearColor(Color4F(0, 0, 0, 1));
    Scene* scene = Scene::create();
    scene->addChild(node);
    Director* director = Director::getInstance();
    if (director->getRunningScene())
      director->replaceScene(scene);
    else
      director->runWithScene(scene);
    director->mainLoop();
    director->mainLoop();
    return readFramebuffer();
  }

  // The colour, whatever the blend left in the framebuffer's alpha.
  static Rgba opaque(Rgba c) { return c.a = 255, c; }

  static ui::Layout* solid(const Color3B& color, float width, float height) {
    ui::Layout* layout = ui::Layout::create();
    layout->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
    layout->setBackGroundColor(color);
    layout->setContentSize(Size(width, height));
    return layout;
  }
};

// A 60x60 view at (2, 2) over 60x120 of content (red above green): the top half shows, red, clipped to
// the view; the vertical bar (10 long, 4 wide, 20 from the right and top edges) lies over it at 40 %.
TEST_F(UIScrollDrawTest, AClippedViewWithItsBar) {
  ui::ScrollView* view = ui::ScrollView::create();
  view->setContentSize(Size(60, 60));
  view->setPosition(Vec2(2, 2));
  view->setInnerContainerSize(Size(60, 120));
  view->setScrollBarAutoHideEnabled(false);
  ui::Layout* top = solid(Color3B::RED, 60, 60);
  top->setPosition(Vec2(0, 60));
  view->addChild(top);
  view->addChild(solid(Color3B::GREEN, 200, 60));  // wider than the view
  Pixels pixels = frameWith(view);
  EXPECT_EQ(pixels.at(5, 5), kRed);
  EXPECT_EQ(pixels.at(61, 61), kRed);
  EXPECT_EQ(pixels.at(62, 30), kClear) << "clipped on the right";
  EXPECT_EQ(pixels.at(30, 63), kClear);
  EXPECT_EQ(pixels.at(1, 1), kClear);
  EXPECT_TRUE(glsupport::near(opaque(pixels.at(42, 37)), Rgba{174, 26, 35, 255}, 3)) << pixels.at(42, 37);
  EXPECT_EQ(pixels.at(42, 30), kRed) << "below the bar";
  EXPECT_EQ(pixels.at(46, 37), kRed) << "beside the bar";

  view->jumpToBottom();
  Director::getInstance()->mainLoop();
  pixels = readFramebuffer();
  EXPECT_EQ(pixels.at(5, 5), kGreen);
  EXPECT_EQ(pixels.at(61, 50), kGreen);
  EXPECT_TRUE(glsupport::near(opaque(pixels.at(42, 24)), Rgba{21, 179, 35, 255}, 3))
      << pixels.at(42, 24);
}

// Four 60x30 rows (red, green, blue, white) with the third centred: green's lower half, blue, white's upper
// half.
TEST_F(UIScrollDrawTest, AJumpedList) {
  ui::ListView* list = ui::ListView::create();
  list->setContentSize(Size(60, 60));
  list->setPosition(Vec2(2, 2));
  list->setScrollBarEnabled(false);
  for (const Color3B& color : {Color3B::RED, Color3B::GREEN, Color3B::BLUE, Color3B::WHITE})
    list->pushBackCustomItem(solid(color, 60, 30));
  list->jumpToItem(2, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
  Pixels pixels = frameWith(list);
  EXPECT_EQ(pixels.at(30, 8), kWhite);
  EXPECT_EQ(pixels.at(30, 20), kBlue);
  EXPECT_EQ(pixels.at(30, 46), kBlue);
  EXPECT_EQ(pixels.at(30, 48), kGreen);
  EXPECT_EQ(pixels.at(30, 61), kGreen);
  EXPECT_EQ(pixels.at(30, 63), kClear);
}

}  // namespace
