// A script builds a scene: it creates a sprite and a label, moves them, adds them to the running
// scene with a draw node, reads them back and takes a screenshot, all headless.
#include <gtest/gtest.h>

#include <bit>

#include "2d/CCLabel.h"
#include "2d/CCSprite.h"
#include "SceneFixture.h"

namespace {

using cocos2d::Vec2;
using gametest::Probe;
using gametest::Script;
using glsupport::Rgba;
// K in the first slot of a call leaves the result in W, where the next move or out reads it.
constexpr std::uint8_t K = Script::kKeep;
// Calls write their results into W. Outputs that pass a scalar use W + 1 as the call's own window.
constexpr std::uint8_t W = 20;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* V2 = "Cocos2d.Vec2";
constexpr const char* N = "Cocos2d.Node";
constexpr const char* L = "Cocos2d.Label";
constexpr const char* S = "Cocos2d.Sprite";

class SceneScriptTest : public gametest::SceneScriptTest {};

TEST_F(SceneScriptTest, ScriptBuildsTheSceneReadsItBackAndShotsIt) {
  // "void stage(object,string,string)": the running scene, an image file and a font file.
  Script s = script();
  // Register 0 is the scene and register 1 the image path. The sprite stays in register 3 and
  // becomes the probe's pointers[0].
  s.call(W, S, "Cocos2d.Sprite Create(string)", {K, 1}).move(3, W).out(W, "void p(object)", 3);
  // The vector in register 4 is reused below for the label's position through set.
  s.alloc(4, V2).loadFloat(5, 16.0f).loadFloat(6, 24.0f).call(W, V2, "void this(float,float)", {4, 5, 6});
  s.call(W, S, "void setPosition(const ref Cocos2d.Vec2)", {3, 4});
  s.loadFloat(5, 8.0f).call(W, S, "void setScale(float)", {3, 5});
  s.loadText(6, "Hi").loadFloat(7, 12.0f);
  // Register 2 holds the font path and register 7 the size 12. The label stays in register 8 and
  // becomes pointers[1].
  s.call(W, L, "Cocos2d.Label CreateWithTTF(string,string,float)", {K, 6, 2, 7}).move(8, W).out(W, "void p(object)", 8);
  s.loadFloat(5, 40.0f).loadFloat(6, 48.0f).call(W, V2, "void set(float,float)", {4, 5, 6});
  s.call(W, L, "void setPosition(const ref Cocos2d.Vec2)", {8, 4});
  s.loadText(6, "Hello").call(W, L, "void setText(string)", {8, 6});
  s.call(W, N, "void addChild(Cocos2d.INode)", {0, 3});
  // The label is added with z order 2, which the test checks through getLocalZOrder.
  s.loadInt(9, 2).call(W, N, "void addChild(Cocos2d.INode,int)", {0, 8, 9});
  // Read back through the node faces of both.
  s.alloc(10, V2).call(W, N, "Cocos2d.Vec2 getPosition()", {10, 3}).out(W, "void v(const ref Zem.Vector2)", 10);
  s.call(W, N, "Cocos2d.Vec2 getPosition()", {10, 8}).out(W, "void v(const ref Zem.Vector2)", 10);
  s.call(W, N, "float getScale()", {K, 3}).out(W + 1, "void f(float)", W);
  // The label's parent becomes pointers[2] and must be the scene.
  s.call(W, N, "Cocos2d.Node getParent()", {K, 8}).out(W + 1, "void p(object)", W);
  // The 1x1 image's content size comes out as vectors[2], with width 1.
  s.call(W, S, "Cocos2d.Size getContentSize()", {10, 3}).out(W, "void v(const ref Zem.Vector2)", 10);
  s.call(W, "Cocos2d.DrawNode", "Cocos2d.DrawNode Create()", {K}).move(13, W).out(W, "void p(object)", 13);
  s.call(W, N, "void addChild(Cocos2d.INode)", {0, 13});
  // This only queues the shot. The file is written by the next frame, which the test runs after
  // the script.
  s.alloc(11, "Util.ScreenShot").loadText(12, "stage.png").call(W, "Util.ScreenShot", "void shot(string)", {11, 12});
  s.ret();
  const std::string name = define("void stage(object,string,string)", s.code, 32, talatest::kExport);
  build();
  const std::string image = writePixel("red.png", 255, 0, 0);
  start(name);
  runner->pushPointer(scene);
  // Pushes follow the parameter order: scene into register 0, image into register 1, font into
  // register 2.
  runner->pushPointer(image.c_str());
  runner->pushPointer(kFont);
  runner->run();
  ASSERT_TRUE(runner->isFinished());
  ASSERT_TRUE(reportTexts().empty()) << reportTexts().front();

  const Probe& p = Probe::get();
  // Four pointers: sprite, label, the label's parent and the draw node.
  ASSERT_EQ(p.pointers.size(), 4u);
  auto* sprite = static_cast<cocos2d::Sprite*>(const_cast<void*>(p.pointers[0]));
  auto* label = static_cast<cocos2d::Label*>(const_cast<void*>(p.pointers[1]));
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(sprite->getParent(), scene);
  EXPECT_EQ(label->getParent(), scene);
  EXPECT_EQ(p.pointers[2], scene) << "the label's parent";
  auto* drawNode = static_cast<cocos2d::Node*>(const_cast<void*>(p.pointers[3]));
  ASSERT_NE(drawNode, nullptr);
  EXPECT_EQ(drawNode->getParent(), scene);
  EXPECT_EQ(label->getLocalZOrder(), 2);
  EXPECT_EQ(label->getString(), "Hello");
  EXPECT_EQ(label->getDimensions().width, 0.0f);
  EXPECT_EQ(label->getHorizontalAlignment(), cocos2d::TextHAlignment::LEFT);
  EXPECT_EQ(label->getVerticalAlignment(), cocos2d::TextVAlignment::TOP);
  ASSERT_EQ(p.vectors.size(), 3u);
  EXPECT_EQ(p.vectors[0].x, 16.0f);
  EXPECT_EQ(p.vectors[0].y, 24.0f);
  EXPECT_EQ(p.vectors[1].x, 40.0f);
  EXPECT_EQ(p.vectors[1].y, 48.0f);
  EXPECT_EQ(p.vectors[2].x, 1.0f) << "the image's size";
  // getScale is the only call that sent a float.
  EXPECT_EQ(p.floats, std::vector<float>{8.0f});

  frame();
  const auto shot = readShot("stage.png");
  ASSERT_EQ(shot.width, kSize);
  ASSERT_EQ(shot.height, kSize);
  // Image rows count from the top while scene y grows upward, so y 24 is row 64 - 1 - 24 = 39. The
  // scaled red sprite covers the pixel at its position (16, 24).
  EXPECT_EQ(at(shot, 16, kSize - 1 - 24), (Rgba{255, 0, 0, 255}));
  // A corner pixel away from the sprite and the label is still the clear colour, transparent
  // black.
  EXPECT_EQ(at(shot, 2, 2), (Rgba{0, 0, 0, 0}));
}

}  // namespace
