// The tint program and the colour-change action on Mesa, and the node wrapper's blinking and texture
// filtering drawn through them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "2d/CCScene.h"
#include "2d/CCSprite.h"
#include "ChangeColorBy.h"
#include "base/CCDirector.h"
#include "c2dw/CSNode.h"
#include "editor-support/cocostudio/ActionTimeline/CSLoader.h"
#include "editor-support/cocostudio/CocoStudio.h"
#include "engine/FilesTempDir.h"
#include "platform/CCFileUtils.h"
#include "platform/CCPngCodec.h"
#include "renderer/CCRenderer.h"
#include "renderer/CCGLProgram.h"
#include "renderer/CCGLProgramState.h"
#include "renderer/CCTexture2D.h"
#include "shader/Manager.h"
#include "support/csb/LayoutWriter.h"
#include "support/gl/GLTestFixture.h"

namespace {

using cocos2d::Vec3;
using glsupport::Rgba;
namespace fix = csbsupport;

// Every pixel of grey.png holds 128 on each colour channel, so kGrey is the untinted colour at the
// sprite's centre, and every tinted expectation is built from it with plus.
constexpr Rgba kGrey{128, 128, 128, 255};
// Per-channel slack passed as the third argument to glsupport::near in EXPECT_COLOUR. A quarter of
// 255 is 63.75, which the expected values round to 64, so exact equality would be too strict.
constexpr int kTolerance = 2;

class TintTest : public glsupport::RenderTest {
protected:
  // Steps after the base SetUp are skipped when the base fixture skips the test. The file
  // utilities are destroyed first so the fresh instance takes the temporary directory as its
  // resource root. The fixed delta makes every mainLoop advance actions by exactly 1/30 s, and
  // BlinkTest's frame counts depend on that. The scene runs last, so frame() and drawn() draw into
  // it.
  void SetUp() override {
    RenderTest::SetUp();
    if (IsSkipped()) return;
    cocos2d::FileUtils::destroyInstance();
    auto* files = cocos2d::FileUtils::getInstance();
    files->setDefaultResourceRootPath(dir.path());
    files->addSearchPath(TALA_SOURCE_DIR "/sample/");
    director()->setFixedDeltaTime(1.0f / 30);
    // An opaque grey 4x4 image as "grey.png" under the resource root.
    std::vector<std::uint8_t> rgb(4 * 4 * 3, 128);
    std::string error;
    std::filesystem::create_directories(dir.path() + "CS/Tint");
    // Three channels with no alpha, 4x4 pixels; on failure the codec's error text is printed with
    // the assertion.
    ASSERT_TRUE(cocos2d::png::encodeToFile(dir.path() + "CS/Tint/grey.png", rgb.data(), 4, 4, 3, error)) << error;
    scene = cocos2d::Scene::create();
    director()->runWithScene(scene);
  }
  // The manager is released and the fixed delta is reset only when the base fixture holds a
  // surface. The delta goes back to 0 so later tests in the process do not inherit it. File
  // utilities are destroyed after the base TearDown so the next test starts a new instance.
  void TearDown() override {
    if (surface) {
      manager.release();
      director()->setFixedDeltaTime(0);
    }
    cocostudio::destroyCocosStudio();
    RenderTest::TearDown();
    cocos2d::FileUtils::destroyInstance();
  }

  static cocos2d::Director* director() { return cocos2d::Director::getInstance(); }

  // A 16x16 grey sprite centred at (16, 16) in the scene.
  cocos2d::Sprite* greySprite() {
    cocos2d::Sprite* sprite = cocos2d::Sprite::create("CS/Tint/grey.png");
    EXPECT_NE(sprite, nullptr);
    sprite->setScale(4);
    sprite->setPosition(16, 16);
    scene->addChild(sprite);
    return sprite;
  }
  // One frame of the director (actions, then drawing); the colour at the sprite's centre.
  Rgba frame() {
    director()->mainLoop();
    return readFramebuffer().at(16, 16);
  }
  // Draws the scene as it stands, without stepping actions, so a value set by calling update()
  // directly is what gets read back.
  Rgba drawn() {
    auto* renderer = director()->getRenderer();
    renderer->clear();
    scene->render(renderer);
    renderer->render();
    return readFramebuffer().at(16, 16);
  }

  // Adds to each colour channel and caps the result at 255, keeping alpha as it is. For example,
  // 128 + 127 gives 255, and 128 + 200 also gives 255.
  static Rgba plus(const Rgba& c, int r, int g, int b) {
    auto add = [](int v, int d) { return static_cast<std::uint8_t>(std::min(255, v + d)); };
    return Rgba{add(c.r, r), add(c.g, g), add(c.b, b), c.a};
  }

  // The temporary directory is the resource root, so paths such as "CS/Tint/grey.png" resolve
  // below it.
  files_test::TempDir dir;
  // The manager is not attached in SetUp; each test attaches it or leaves it detached.
  shader::Manager manager;
  cocos2d::Scene* scene = nullptr;
};

#define EXPECT_COLOUR(actual, expected) EXPECT_PRED3(glsupport::near, actual, expected, kTolerance)

// Before attach, both getters return null. Every attach yields a fresh program, and release brings
// the getter back to null.
TEST_F(TintTest, TheProgramLivesFromAttachToRelease) {
  EXPECT_EQ(manager.getProgram(), nullptr);
  EXPECT_EQ(manager.createProgramState(), nullptr);
  manager.attach();
  cocos2d::GLProgram* first = manager.getProgram();
  ASSERT_NE(first, nullptr) << "the sample shaders compile";
  EXPECT_NE(first->getUniform("u_color"), nullptr);
  cocos2d::GLProgramState* a = manager.createProgramState();
  cocos2d::GLProgramState* b = manager.createProgramState();
  EXPECT_NE(a, b) << "a new state at every call";
  EXPECT_EQ(a->getGLProgram(), first);
  manager.attach();
  EXPECT_NE(manager.getProgram(), first) << "every attach compiles anew";
  manager.release();
  EXPECT_EQ(manager.getProgram(), nullptr);
}

// The delta (0.25, 0.5, 0.125) is applied directly through update(t). The sine form peaks at t =
// 0.5 and is zero at 0 and 1. The linear form grows with t and is clamped beyond 1. Example:
// linear at 0.25 gives 0.0625, 0.125 and 0.03125, which are 16, 32 and 8 out of 255. A delta of
// 0.5 adds 127.5, which plus caps at 255.
TEST_F(TintTest, TheUniformFollowsTheProgress) {
  manager.attach();
  cocos2d::Sprite* sprite = greySprite();
  EXPECT_COLOUR(drawn(), kGrey);
  struct Case {
    const char* name;
    bool sine;
    float t;
    Rgba expected;
  };
  // delta (0.25, 0.5, 0.125): a quarter of 255 is 64, a half 128, an eighth 32.
  const Case cases[] = {
      {"sine, half the duration: the full delta", true, 0.5f, plus(kGrey, 64, 127, 32)},
      {"sine, the whole duration: none", true, 1.0f, kGrey},
      {"sine, the start: none", true, 0.0f, kGrey},
      {"linear, a quarter", false, 0.25f, plus(kGrey, 16, 32, 8)},
      {"linear, the end: the full delta", false, 1.0f, plus(kGrey, 64, 127, 32)},
      {"linear, beyond the end is clamped", false, 3.0f, plus(kGrey, 64, 127, 32)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new action is made for each case and started on the same sprite. startWithTarget is what
    // puts the manager's program on the sprite, as the next check shows.
    ChangeColorBy* action = ChangeColorBy::create(2.0f, Vec3(0.25f, 0.5f, 0.125f), c.sine);
    ASSERT_NE(action, nullptr);
    action->startWithTarget(sprite);
    EXPECT_EQ(sprite->getGLProgram(), manager.getProgram());
    // update takes normalised progress, not seconds. drawn() then shows that value without any
    // further step.
    action->update(c.t);
    EXPECT_COLOUR(drawn(), c.expected);
  }
}

// The linear 1 s action runs for 40 frames of 1/30 s, about 1.33 s, so it has ended. Its full
// delta of 0.5 (255 after capping) is still drawn afterwards.
TEST_F(TintTest, TheEndOfBlinkingTakesTheTintAwayAndTheNodeKeepsTheProgram) {
  manager.attach();
  cocos2d::Sprite* sprite = greySprite();
  sprite->runAction(ChangeColorBy::create(1.0f, Vec3(0.5f, 0.5f, 0.5f), false));
  for (int i = 0; i < 40; ++i) director()->mainLoop();
  EXPECT_COLOUR(drawn(), plus(kGrey, 127, 127, 127));

  // A zero-length action with a zero delta brings the colour back to grey on its first step, and
  // the sprite keeps the manager's program.
  sprite->runAction(ChangeColorBy::create(0.0f, Vec3(0, 0, 0), false));
  EXPECT_COLOUR(frame(), kGrey) << "the first step sets none";
  EXPECT_EQ(sprite->getGLProgram(), manager.getProgram());
  EXPECT_COLOUR(frame(), kGrey);

  // The clone carries over duration, delta and the sine flag.
  ChangeColorBy* copy = ChangeColorBy::create(0.5f, Vec3(1, 2, 3), true)->clone();
  EXPECT_EQ(copy->getDuration(), 0.5f);
  EXPECT_EQ(copy->getDeltaColor(), Vec3(1, 2, 3));
  EXPECT_TRUE(copy->isSine());
}

// With no attach, the manager has no program. The sprite keeps its own program state, no uniform
// is added to that state, and the drawing stays grey even at full progress.
TEST_F(TintTest, WithoutAProgramTheNodeKeepsItsStateAndStepsDoNothing) {
  cocos2d::Sprite* sprite = greySprite();
  cocos2d::GLProgramState* own = sprite->getGLProgramState();
  ChangeColorBy* action = ChangeColorBy::create(1.0f, Vec3(0.5f, 0.5f, 0.5f), false);
  action->startWithTarget(sprite);
  action->update(1.0f);
  EXPECT_EQ(sprite->getGLProgramState(), own);
  EXPECT_EQ(own->getUniformCount(), 0u);
  EXPECT_COLOUR(drawn(), kGrey);
}

class BlinkTest : public TintTest {
protected:
  // Writes Blink.csb under CS/Tint. It holds a sprite "Spr" of grey.png placed like greySprite, an
  // empty node "Holder" that takes the extra sprite in the blink test, and a 10-frame action with
  // one Alpha key of 255 at frame 0. The manager is attached last, after the layout is written.
  void SetUp() override {
    TintTest::SetUp();
    if (IsSkipped()) return;
    fix::Layout layout;
    fix::Node sprite = fix::sprite("Spr", fix::Resource("grey.png"));
    sprite.at(16, 16).scaled(4, 4);
    layout.root->add(sprite);
    layout.root->add(fix::node("Holder"));
    layout.action->duration = 10;
    layout.action->timelines = {{"Alpha", 1, {{0, fix::IntKey{255}}}}};
    ASSERT_TRUE(fix::saveLayout(layout, dir.path() + "CS/Tint/Blink.csb"));
    manager.attach();
  }
};

TEST_F(BlinkTest, BlinkingTintsWithTheSineAndEndsUnchanged) {
  c2dw::CSNode node;
  node.init("CS/Tint", "Blink.csb");
  ASSERT_NE(node.root(), nullptr);
  // The layout's own sprite is hidden: once a sprite built by the layout reader has been drawn,
  // LeakSanitizer's tracer fails at exit when CTest runs this test (not understood yet). A sprite of the
  // same image under one of the tree's nodes blinks with the tree.
  node.setVisibility("Spr", false);
  cocos2d::Sprite* sprite = cocos2d::Sprite::create("CS/Tint/grey.png");
  ASSERT_NE(sprite, nullptr);
  sprite->setScale(4);
  sprite->setPosition(16, 16);
  node.addChild("Holder", sprite);
  scene->addChild(node.root());
  // Grey before any blink confirms the extra sprite is what is read at (16, 16).
  EXPECT_COLOUR(frame(), kGrey);

  // Tint time 1 s, no wait: the first frame starts the action, 15 more reach half the tint time.
  node.startBlink(0.5f, 1.0f, 0.0f);
  EXPECT_TRUE(node.isBlink());
  Rgba seen{};
  for (int i = 0; i < 16; ++i) seen = frame();
  EXPECT_COLOUR(seen, plus(kGrey, 127, 127, 127)) << "full tint at half the tint time";
  for (int i = 0; i < 15; ++i) seen = frame();
  EXPECT_COLOUR(seen, kGrey) << "none at its end";

  // A second start changes nothing.
  for (int i = 0; i < 8; ++i) frame();
  // This start comes 8 frames into the next tint. Seven more frames make 15, half the tint time,
  // and the colour seen is still the first white tint, not the blue one.
  node.startBlink(Vec3(0, 0, 0.5f), 1.0f, 0.0f);
  for (int i = 0; i < 7; ++i) seen = frame();
  EXPECT_COLOUR(seen, plus(kGrey, 127, 127, 127));

  node.stopBlink();
  EXPECT_FALSE(node.isBlink());
  // The tint is gone on the very next frame after stopBlink.
  EXPECT_COLOUR(frame(), kGrey);
  for (int i = 0; i < 20; ++i) seen = frame();
  EXPECT_COLOUR(seen, kGrey) << "unchanged after blinking";

  // Blinking again takes the new colour.
  node.startBlink(Vec3(0, 0, 0.5f), 1.0f, 0.0f);
  for (int i = 0; i < 16; ++i) seen = frame();
  EXPECT_COLOUR(seen, plus(kGrey, 0, 0, 127));
}

// Both CSNode objects load the same texture, so a filtering change made through one is seen
// through the sprite of the other. The third init argument set to true turns off antialiasing.
TEST_F(BlinkTest, AliasModeSwitchesTheTexturesFiltering) {
  c2dw::CSNode smooth;
  smooth.init("CS/Tint", "Blink.csb");
  auto* sprite = dynamic_cast<cocos2d::Sprite*>(smooth.findNode("Spr"));
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(sprite->getTexture(), nullptr);
  EXPECT_TRUE(sprite->getTexture()->isAntiAlias());

  c2dw::CSNode exact;
  exact.init("CS/Tint", "Blink.csb", true);
  EXPECT_FALSE(sprite->getTexture()->isAntiAlias()) << "textures are shared";
  smooth.setNodeAliasMode(false);
  EXPECT_TRUE(sprite->getTexture()->isAntiAlias());
  exact.setNodeAliasMode("Spr", true);
  // The named-node form leaves the filtering of "Spr" itself unchanged.
  EXPECT_TRUE(sprite->getTexture()->isAntiAlias()) << "the walk starts below the named node";
  exact.setNodeAliasMode(true);
  EXPECT_FALSE(sprite->getTexture()->isAntiAlias());
}

}  // namespace
