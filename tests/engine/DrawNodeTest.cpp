/*
 * Renders DrawNode shapes through a live GL context and checks single framebuffer pixels against
 * expected colours. Each test fills a DrawNode and hands it to frameWith. frameWith wraps the node
 * in a fresh scene, starts or replaces the running scene, runs one director main loop and reads
 * the framebuffer back. Together the tests pin down the drawing rules: shapes are placed in node
 * space, colours are premultiplied by their alpha, line and point sizes are in pixels, and clear()
 * drops everything drawn so far.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "2d/CCDrawNode.h"
#include "2d/CCScene.h"
#include "base/CCDirector.h"
#include "renderer/CCGLProgramCache.h"
#include "support/gl/GLTestFixture.h"

namespace {

using namespace cocos2d;
using glsupport::Pixels;
using glsupport::Rgba;

// Expected 8-bit RGBA readbacks. kBlack is what every pixel untouched by a shape is expected to
// read as.
constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kYellow{255, 255, 0, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

class DrawNodeTest : public glsupport::RenderTest {
 protected:
  // frameWith replaces the scene when one is already running and starts one otherwise, so the
  // shared Director singleton can be reused by test after test in one process.
  Pixels frameWith(Node* node) {
    Scene* scene = Scene::create();
    scene->addChild(node);
    auto* director = Director::getInstance();
    if (director->getRunningScene())
      director->replaceScene(scene);
    else
      director->runWithScene(scene);
    // One main loop draws the scene. The pixels are read after it, so they show this frame's
    // commands.
    director->mainLoop();
    return readFramebuffer();
  }
};

TEST_F(DrawNodeTest, FilledShapesInNodeSpace) {
  DrawNode* node = DrawNode::create();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->getLineWidth(), 2);
  // The offset of 2 in x moves every shape: the rect from (8,10) to (18,20) lands on pixels
  // 10..19, the dot centre on (40,40), the segment on x 5..25 and the triangle's right angle on
  // (42,4).
  node->setPosition(2, 0);  // everything moves with the node
  node->drawSolidRect(Vec2(8, 10), Vec2(18, 20), Color4F(1, 0, 0, 1));
  node->drawDot(Vec2(38, 40), 6, Color4F(0, 1, 0, 1));
  node->drawSegment(Vec2(3, 50), Vec2(23, 50), 2, Color4F(0, 0, 1, 1));
  node->drawTriangle(Vec2(40, 4), Vec2(60, 4), Vec2(40, 24), Color4F(1, 1, 0, 1));
  const Pixels pixels = frameWith(node);
  // rectangle: pixels 10..19
  EXPECT_EQ(pixels.at(10, 10), kRed);
  EXPECT_EQ(pixels.at(19, 19), kRed);
  EXPECT_EQ(pixels.at(9, 15), kBlack);
  EXPECT_EQ(pixels.at(20, 15), kBlack);
  // dot: a disc of radius 6 around (40, 40); the square's corners stay empty
  EXPECT_EQ(pixels.at(40, 40), kGreen);
  EXPECT_EQ(pixels.at(45, 40), kGreen);
  // (35,35) lies about 7.1 from the centre, beyond radius 6, while (45,40) lies 5 away and so
  // inside.
  EXPECT_EQ(pixels.at(35, 35), kBlack);
  EXPECT_EQ(pixels.at(45, 45), kBlack);
  // segment: 4 thick around y = 50 from x 5 to 25, with round ends
  EXPECT_EQ(pixels.at(15, 50), kBlue);
  // Segment radius 2 around y 50 covers rows 48..51; the centre of row 52 falls outside.
  EXPECT_EQ(pixels.at(15, 48), kBlue);
  EXPECT_EQ(pixels.at(15, 52), kBlack);
  // x 4 is left of the segment's start at 5 and is covered only by the round cap. (3,52) lies
  // about 2.9 from that end, outside the cap's radius of 2.
  EXPECT_EQ(pixels.at(4, 50), kBlue);
  EXPECT_EQ(pixels.at(3, 52), kBlack);
  // triangle: right angle at (42, 4)
  EXPECT_EQ(pixels.at(44, 6), kYellow);
  // The hypotenuse runs from (62,4) to (42,24), that is x + y = 66. (44,6) sums to 50 and is
  // inside; (60,22) sums to 82 and is outside.
  EXPECT_EQ(pixels.at(60, 22), kBlack);
}

TEST_F(DrawNodeTest, ColoursArePremultipliedAndTheNodeOpacityIsIgnored) {
  DrawNode* node = DrawNode::create();
  node->setOpacity(0);
  node->setColor(Color3B(0, 0, 0));
  node->drawSolidRect(Vec2(10, 10), Vec2(20, 20), Color4F(1, 0, 0, 0.5f));
  node->drawSolidRect(Vec2(30, 10), Vec2(40, 20), Color4F(1, 1, 1, 1));
  const Pixels pixels = frameWith(node);
  // Red at alpha 0.5 reads about 128, so the colour was multiplied by its alpha. The node's
  // opacity 0 and black colour set above change nothing.
  EXPECT_TRUE(glsupport::near(pixels.at(15, 15), Rgba{128, 0, 0, 255}, 1)) << pixels.at(15, 15);
  EXPECT_EQ(pixels.at(35, 15), kWhite);
}

TEST_F(DrawNodeTest, PolygonWithBorder) {
  DrawNode* node = DrawNode::create();
  const Vec2 square[4] = {Vec2(20, 20), Vec2(40, 20), Vec2(40, 40), Vec2(20, 40)};
  node->drawPolygon(square, 4, Color4F(0, 0, 1, 1), 2, Color4F(1, 0, 0, 1));
  const Pixels pixels = frameWith(node);
  EXPECT_EQ(pixels.at(30, 30), kBlue);
  // The border reaches 2 to each side of the edges.
  EXPECT_EQ(pixels.at(18, 30), kRed);
  EXPECT_EQ(pixels.at(21, 30), kRed);
  EXPECT_EQ(pixels.at(23, 30), kBlue);
  EXPECT_EQ(pixels.at(17, 30), kBlack);
  // (41,41) is just outside the square's corner and still inside the corner's border.
  EXPECT_EQ(pixels.at(41, 41), kRed);
  // Fewer than three corners draw nothing.
  DrawNode* degenerate = DrawNode::create();
  // Both calls are ignored, one with only 2 corners and one with a null array, so no white reaches
  // the centre.
  degenerate->drawPolygon(square, 2, Color4F(1, 1, 1, 1), 2, Color4F(1, 1, 1, 1));
  degenerate->drawPolygon(nullptr, 4, Color4F(1, 1, 1, 1), 2, Color4F(1, 1, 1, 1));
  EXPECT_EQ(frameWith(degenerate).at(30, 30), kBlack);
}

TEST_F(DrawNodeTest, LinesUseTheLineWidthInPixelsAndPointsTheirSize) {
  // Width 3 is in pixels: a line at y 10.5 covers rows 9, 10 and 11 and leaves row 13 black.
  DrawNode* node = DrawNode::create(3);
  node->drawLine(Vec2(0, 10.5f), Vec2(64, 10.5f), Color4F(1, 1, 1, 1));
  node->drawRect(Vec2(30.5f, 30.5f), Vec2(50.5f, 50.5f), Color4F(0, 1, 0, 1));
  // A point of size 3 centred on (10.5, 40.5) covers pixels 9..11 in each axis, so (12,40) stays
  // black.
  node->drawPoint(Vec2(10.5f, 40.5f), 3, Color4F(1, 1, 0, 1));
  const Pixels pixels = frameWith(node);
  EXPECT_EQ(pixels.at(20, 10), kWhite);
  EXPECT_EQ(pixels.at(20, 9), kWhite);
  EXPECT_EQ(pixels.at(20, 11), kWhite);
  EXPECT_EQ(pixels.at(20, 13), kBlack);
  EXPECT_EQ(pixels.at(30, 40), kGreen);
  EXPECT_EQ(pixels.at(40, 50), kGreen);
  // drawRect draws only the outline, so the rect's centre stays black.
  EXPECT_EQ(pixels.at(40, 40), kBlack);
  EXPECT_EQ(pixels.at(10, 40), kYellow);
  EXPECT_EQ(pixels.at(9, 41), kYellow);
  EXPECT_EQ(pixels.at(12, 40), kBlack);
}

TEST_F(DrawNodeTest, ClearDropsEverything) {
  DrawNode* node = DrawNode::create();
  node->drawSolidRect(Vec2(0, 0), Vec2(64, 64), Color4F(1, 1, 1, 1));
  node->drawLine(Vec2(0, 0), Vec2(64, 64), Color4F(1, 1, 1, 1));
  node->drawPoint(Vec2(5, 5), 4, Color4F(1, 1, 1, 1));
  // clear() has to drop filled shapes, lines and points alike. Otherwise even the full-screen rect
  // would light the centre.
  node->clear();
  EXPECT_EQ(frameWith(node).at(32, 32), kBlack);
}

TEST_F(DrawNodeTest, CirclesAndCurvesAreLineStrips) {
  DrawNode* node = DrawNode::create(1);
  // With line width 1, drawCircle draws only an outline of 64 segments, while drawSolidCircle
  // fills its disc.
  node->drawCircle(Vec2(32.5f, 32.5f), 20, 0, 64, false, Color4F(1, 1, 1, 1));
  node->drawSolidCircle(Vec2(32, 32), 5, 0, 32, Color4F(0, 0, 1, 1));
  node->drawQuadBezier(Vec2(0.5f, 60.5f), Vec2(32, 60.5f), Vec2(63.5f, 60.5f), 8, Color4F(0, 1, 0, 1));
  const Pixels pixels = frameWith(node);
  EXPECT_EQ(pixels.at(52, 32), kWhite);
  EXPECT_EQ(pixels.at(32, 52), kWhite);
  // (42,32) lies between the radius-5 disc and the radius-20 outline.
  EXPECT_EQ(pixels.at(42, 32), kBlack);
  EXPECT_EQ(pixels.at(32, 32), kBlue);
  // All three control points share y 60.5, so the curve stays on row 60.
  EXPECT_EQ(pixels.at(20, 60), kGreen);
}

// Engine objects made before a context exists (a headless run, a layout loaded without a view) ask for
// the shader programs too; those built then have no shaders, and a context attached later builds them
// anew.
TEST_F(DrawNodeTest, ProgramsAskedForWithoutAContextAreBuiltWhenOneIsAttached) {
  // The director is detached and no context is current while the program cache is first asked for.
  // The surface is then made current again and reattached, and the red rect shows that working
  // programs exist for the new context.
  auto* director = Director::getInstance();
  director->detachGLContext();
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_EQ(SDL_GL_MakeCurrent(window, nullptr), 0) << SDL_GetError();
  GLProgramCache::getInstance();
  surface->makeCurrent();
  director->attachGLContext(Size(kWidth, kHeight));
  DrawNode* node = DrawNode::create();
  node->drawSolidRect(Vec2(8, 10), Vec2(18, 20), Color4F(1, 0, 0, 1));
  EXPECT_EQ(frameWith(node).at(10, 12), kRed);
}

}  // namespace
