// Scripts that use "Cocos2d" without a GL context: engine vectors and sizes, nodes and their virtual
// members, the director and its view, and calls on null handles.
#include <gtest/gtest.h>

#include <bit>
#include <numbers>

#include "2d/CCLayer.h"
#include "2d/CCNode.h"
#include "2d/CCScene.h"
#include "BindScriptFixture.h"
#include "base/CCDirector.h"
#include "base/CCTouch.h"
#include "editor-support/cocostudio/ActionTimeline/CSLoader.h"
#include "math/Vec3.h"
#include "support/engine/HeadlessEngine.h"
#include "support/engine/HeadlessView.h"

namespace {

using cocos2d::Vec2;
using gametest::Probe;
using gametest::Script;
// With K in a call's result position, the result stays in the slot named by the call's first
// argument; each such call is followed by an out or move that reads slot W.
constexpr std::uint8_t K = Script::kKeep;
// Scratch slot for results and probe calls, kept above the low slots that hold parameters and
// values.
constexpr std::uint8_t W = 20;
constexpr const char* V2 = "Cocos2d.Vec2";
constexpr const char* V3 = "Cocos2d.Vec3";
constexpr const char* N = "Cocos2d.Node";
// Probe declaration that records one two-float vector; every out through it appends to
// Probe::get().vectors, which the tests count and compare bit by bit.
constexpr const char* OutV = "void v(const ref Zem.Vector2)";

class Cocos2dScriptTest : public gametest::BindScriptTest {
protected:
  // In the engine, end only marks the director for purging and the following mainLoop carries it
  // out, so a view or scene set by one test does not reach the next.
  void TearDown() override {
    auto* director = cocos2d::Director::getInstance();
    director->end();
    director->mainLoop();
  }

  // Runs a function whose parameters are objects, with these pointers.
  ::testing::AssertionResult runWith(const std::string& fullName, std::initializer_list<const void*> arguments) {
    // The pointers are pushed in the order given, one per object parameter of the function.
    start(fullName);
    for (const void* argument : arguments) runner->pushPointer(argument);
    runner->run();
    // A run passes only if it finished and left no report; otherwise the failure carries each
    // report line and then the script listing.
    if (runner->isFinished() && reportTexts().empty()) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    for (const std::string& text : reportTexts()) failure << text << "\n";
    return failure << listing();
  }
};

// Comparing bit patterns instead of floats tells -0.0f from 0.0f, which the negation check needs;
// bit_cast also fails to compile unless zem::Vector2 is exactly eight bytes.
std::uint64_t bits(const zem::Vector2& v) {
  return std::bit_cast<std::uint64_t>(v);
}

TEST_F(Cocos2dScriptTest, EngineVectorMath) {
  Script s = script();
  s.alloc(1, V2).alloc(2, V2).alloc(3, V2).alloc(8, V3);
  // Slot 1 becomes (1, 2) and slot 2 becomes (4, 6); for a constructor the list gives the object
  // slot first, then the arguments.
  s.loadFloat(4, 1.0f).loadFloat(5, 2.0f).call(W, V2, "void this(float,float)", {1, 4, 5});
  s.loadFloat(4, 4.0f).loadFloat(5, 6.0f).call(W, V2, "void this(float,float)", {2, 4, 5});
  // The two-point constructor stores the second point minus the first, (4, 6) - (1, 2) = (3, 4),
  // whose length is 5.
  s.call(W, V2, "void this(const ref Cocos2d.Vec2,const ref Cocos2d.Vec2)", {3, 1, 2}).out(W, OutV, 3);
  s.call(W, V2, "float length()const", {K, 3}).out(W + 1, "void f(float)", W);
  // normalize works in place on slot 3, so the second recorded vector is (3, 4) / 5.
  s.call(W, V2, "void normalize()", {3}).out(W, OutV, 3);
  s.loadFloat(4, 0.0f).loadFloat(5, 1.0f).call(W, V2, "void set(float,float)", {1, 4, 5});
  // Negating (0, 1) into slot 2 gives (-0, -1); for a method with a result, the result slot comes
  // before the object slot.
  s.call(W, V2, "const Cocos2d.Vec2 opNegative()const", {2, 1}).out(W, OutV, 2);
  s.loadFloat(4, 1.0f).loadFloat(5, 0.0f).call(W, V2, "void set(float,float)", {3, 4, 5});
  // The angle between (1, 0) and (-0, -1) is a right angle, π/2.
  s.call(W, V2, "float Angle(const ref Cocos2d.Vec2,const ref Cocos2d.Vec2)", {K, 3, 2}).out(W + 1, "void f(float)", W);
  s.loadFloat(4, 2.0f).call(W, V2, "const Cocos2d.Vec2 opDiv(float)const", {2, 3, 4}).out(W, OutV, 2);
  s.loadFloat(4, 1.0f).loadFloat(5, 2.0f).loadFloat(6, 2.0f);
  // (1, 2, 2) has length 3; times 3 it is (3, 6, 6), and getNormalized writes back into the same
  // slot, so the last length is compared with the engine's own result for that vector rather than
  // with 1.
  s.call(W, V3, "void this(float,float,float)", {8, 4, 5, 6});
  s.call(W, V3, "float length()const", {K, 8}).out(W + 1, "void f(float)", W);
  s.loadFloat(4, 3.0f).call(W, V3, "void opMulAssign(float)", {8, 4});
  s.call(W, V3, "Cocos2d.Vec3 getNormalized()const", {8, 8});
  s.call(W, V3, "float length()const", {K, 8}).out(W + 1, "void f(float)", W);
  s.ret();
  const std::string name = function("vectors", s);
  build();
  ASSERT_TRUE(run(name));

  const Probe& p = Probe::get();
  ASSERT_EQ(p.vectors.size(), 4u);
  EXPECT_EQ(bits(p.vectors[0]), bits({3, 4}));
  Vec2 unit(3, 4);
  unit.normalize();
  EXPECT_EQ(bits(p.vectors[1]), bits({unit.x, unit.y}));
  EXPECT_EQ(bits(p.vectors[2]), bits({-0.0f, -1.0f})) << "the zero changes sign";
  EXPECT_EQ(bits(p.vectors[3]), bits({0.5f, 0.0f}));
  ASSERT_EQ(p.floats.size(), 4u);
  EXPECT_EQ(p.floats[0], 5.0f);
  EXPECT_FLOAT_EQ(p.floats[1], std::numbers::pi_v<float> / 2);
  EXPECT_EQ(p.floats[2], 3.0f) << "z travels with the vector";
  EXPECT_EQ(p.floats[3], cocos2d::Vec3(3, 6, 6).getNormalized().length());
}

// A node whose overrides count the calls that reach them.
class CountingNode : public cocos2d::Node {
public:
  // autorelease hands the first reference to the pool, as the engine's create functions do;
  // addChild then keeps the node alive as a child.
  static CountingNode* create() {
    auto* node = new CountingNode();
    node->autorelease();
    return node;
  }
  // Counts the call and then forwards it, so the engine still stores the position the test reads
  // back.
  void setPosition(const Vec2& position) override {
    ++positions;
    Node::setPosition(position);
  }
  void setRotation(float rotation) override {
    ++rotations;
    Node::setRotation(rotation);
  }
  int positions = 0;
  int rotations = 0;
};

TEST_F(Cocos2dScriptTest, NodeMembersReachTheEngineAndItsOverrides) {
  // "void tree(object,object)": a scene and a counting node; the script puts a layer under the scene
  // and the counting node under the layer.
  Script s = script();
  // Slot 0 holds the scene and slot 1 the counting node; the new layer is moved out of W into slot
  // 2 before W is reused.
  s.call(W, "Cocos2d.Layer", "Cocos2d.Layer Create()", {K}).move(2, W);
  s.call(W, N, "void addChild(Cocos2d.INode)", {0, 2});
  s.call(W, N, "Cocos2d.Node getParent()", {K, 2}).out(W + 1, "void p(object)", W);
  // The layer's two-argument addChild gives the counting node local z-order 5.
  s.loadInt(3, 5).call(W, "Cocos2d.Layer", "void addChild(Cocos2d.INode,int)", {2, 1, 3});
  s.alloc(4, V2).loadFloat(5, 10.0f).loadFloat(6, 20.0f).call(W, V2, "void this(float,float)", {4, 5, 6});
  s.call(W, N, "void setPosition(const ref Cocos2d.Vec2)", {1, 4});
  s.loadFloat(5, 30.0f).call(W, N, "void setRotation(float)", {1, 5});
  s.call(W, N, "float getRotation()", {K, 1}).out(W + 1, "void f(float)", W);
  // The point is converted through the layer, not the counting node, and the result overwrites
  // slot 4; the test repeats the conversion in C++ for the expected bits.
  s.call(W, N, "Cocos2d.Vec2 convertToWorldSpace(const ref Cocos2d.Vec2)", {4, 2, 4}).out(W, OutV, 4);
  // The script-side setVisibility reaches the engine's visibility flag, read back as false both by
  // the script and in C++.
  s.loadBool(5, false).call(W, N, "void setVisibility(bool)", {1, 5});
  s.call(W, N, "bool isVisible()const", {K, 1}).out(W + 1, "void b(bool)", W);
  // Both lookups run on the layer and each must record a null pointer, one with a text name and
  // one with a null string.
  s.loadText(5, "nobody").call(W, N, "Cocos2d.Node getChildByName(string)", {K, 2, 5}).out(W + 1, "void p(object)", W);
  s.loadNull(5).call(W, N, "Cocos2d.Node getChildByName(string)", {K, 2, 5}).out(W + 1, "void p(object)", W);
  s.call(W, N, "Cocos2d.Node getParent()", {K, 0}).out(W + 1, "void p(object)", W);
  s.ret();
  const std::string name = define("void tree(object,object)", s.code, 32, talatest::kExport);
  build();

  // Pointers are passed in parameter order: the scene to slot 0, the counting node to slot 1.
  auto* scene = cocos2d::Scene::create();
  auto* counting = CountingNode::create();
  ASSERT_TRUE(runWith(name, {scene, counting}));

  const Probe& p = Probe::get();
  ASSERT_EQ(p.pointers.size(), 4u);
  EXPECT_EQ(p.pointers[0], scene) << "the layer's parent";
  cocos2d::Node* layer = counting->getParent();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getParent(), scene);
  EXPECT_EQ(counting->getLocalZOrder(), 5);
  EXPECT_EQ(counting->positions, 1) << "setPosition dispatched to the override";
  EXPECT_EQ(counting->rotations, 1);
  EXPECT_EQ(counting->getPosition(), Vec2(10, 20));
  EXPECT_EQ(p.floats, std::vector<float>{30.0f});
  EXPECT_FALSE(counting->isVisible());
  EXPECT_EQ(p.bools, std::vector<bool>{false});
  ASSERT_EQ(p.vectors.size(), 1u);
  const Vec2 world = layer->convertToWorldSpace(Vec2(10, 20));
  EXPECT_EQ(bits(p.vectors[0]), bits({world.x, world.y}));
  EXPECT_EQ(p.pointers[1], nullptr) << "no child has the name";
  EXPECT_EQ(p.pointers[2], nullptr) << "a null name is the empty name";
  EXPECT_EQ(p.pointers[3], nullptr) << "a scene has no parent";
}

TEST_F(Cocos2dScriptTest, DirectorAndViewThroughTheScripts) {
  auto* director = cocos2d::Director::getInstance();
  // The headless view gives the director a view without a GL context; the script then resizes it
  // through the bindings.
  director->setOpenGLView(enginesupport::HeadlessView::create(720, 1280));
  constexpr const char* G = "Cocos2d.GLView";
  Script s = script();
  s.call(W, "Cocos2d.Director", "Cocos2d.Director GetInstance()", {K}).move(1, W);
  s.call(W, "Cocos2d.Director", "Cocos2d.GLView getOpenGLView()", {K, 1}).move(2, W);
  s.loadFloat(3, 375.0f).loadFloat(4, 812.0f).call(W, G, "void setFrameSize(float,float)", {2, 3, 4});
  // The design size 720 by 1560 is set with policy value 2, which the test reads back as SHOW_ALL.
  s.loadFloat(3, 720.0f).loadFloat(4, 1560.0f).loadInt(5, 2);
  s.call(W, G, "void setDesignResolutionSize(float,float,Cocos2d.ResolutionPolicy)", {2, 3, 4, 5});
  // The Size result goes into slot 6 and is recorded through the vector probe, so its width and
  // height are compared with getVisibleSize in C++.
  s.alloc(6, "Cocos2d.Size").call(W, "Cocos2d.Director", "Cocos2d.Size getVisibleSize()", {6, 1});
  s.out(W, OutV, 6);
  // The point (-1000, 5000) lies far outside the 375 by 812 frame, which gives the expected true
  // result its meaning.
  s.alloc(7, V2).loadFloat(3, -1000.0f).loadFloat(4, 5000.0f).call(W, V2, "void this(float,float)", {7, 3, 4});
  s.call(W, G, "bool isInSafeArea(const ref Cocos2d.Vec2)const", {K, 2, 7}).out(W + 1, "void b(bool)", W);
  s.ret();
  const std::string name = function("view", s);
  build();
  ASSERT_TRUE(run(name));

  cocos2d::GLView* view = director->getOpenGLView();
  EXPECT_TRUE(view->isIPhoneX()) << "setFrameSize recomputes the tall-screen flag";
  EXPECT_EQ(view->getDesignResolutionSize().height, 1560.0f);
  EXPECT_EQ(view->getResolutionPolicy(), cocos2d::ResolutionPolicy::SHOW_ALL);
  const cocos2d::Size visible = director->getVisibleSize();
  ASSERT_EQ(Probe::get().vectors.size(), 1u);
  EXPECT_EQ(bits(Probe::get().vectors[0]), bits({visible.width, visible.height}));
  EXPECT_EQ(Probe::get().bools, std::vector<bool>{true}) << "a view without a safe area takes every point";
}

TEST_F(Cocos2dScriptTest, CallsOnNullEngineHandlesStopTheRunner) {
  struct Case {
    const char* cls;
    const char* declaration;
    std::initializer_list<std::uint8_t> slots;
    const char* message;
  };
  // Every case uses the null in slot 1 as the object; where an argument is also null, as with
  // addChild, the report still names the null object.
  const Case cases[] = {
      {N, "Cocos2d.Vec2 getPosition()", {3, 1}, "Cocos2d.Node.getPosition(): Null object"},
      {N, "void addChild(Cocos2d.INode)", {1, 1}, "Cocos2d.Node.addChild(Cocos2d.INode): Null object"},
      {"Cocos2d.Sprite", "void setScale(float)", {1, 2}, "Cocos2d.Sprite.setScale(float): Null object"},
      {"Cocos2d.Label", "void setText(string)", {1, 2}, "Cocos2d.Label.setText(string): Null object"},
      {"Cocos2d.Touch", "Cocos2d.Vec2 getLocation()const", {3, 1}, "Cocos2d.Touch.getLocation()const: Null object"},
      {"Cocos2d.GLView", "bool isInSafeArea(const ref Cocos2d.Vec2)const", {K, 1, 3},
       "Cocos2d.GLView.isInSafeArea(const ref Cocos2d.Vec2)const: Null object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.declaration);
    // Each case restarts and builds its own script before running, and the check expects exactly
    // that case's one message.
    restart();
    Script s = script();
    // Slots 1 and 2 hold nulls and slot 3 a real vector, so only a null can stop the call.
    s.loadNull(1).loadNull(2).alloc(3, V2);
    s.call(W, c.cls, c.declaration, c.slots);
    // Had this run, it would record 1 in the int probe; the empty check shows the runner stopped
    // at the null call.
    s.loadInt(4, 1).out(W, "void i(int)", 4);
    s.ret();
    const std::string name = function("misuse", s);
    build();
    EXPECT_FALSE(run(name));
    EXPECT_EQ(reportTexts(), std::vector<std::string>{c.message});
    EXPECT_TRUE(Probe::get().ints.empty());
  }
}

TEST_F(Cocos2dScriptTest, TouchLocationAndLoaderFailures) {
  Script s = script();
  // Slot 0 holds the touch passed in; the result is compared with the engine's own getLocation for
  // the same touch rather than with (12, 34).
  s.alloc(1, V2).call(W, "Cocos2d.Touch", "Cocos2d.Vec2 getLocation()const", {1, 0}).out(W, OutV, 1);
  s.call(W, "Cocos2d.CSLoader", "Cocos2d.CSLoader GetInstance()", {K}).out(W + 1, "void p(object)", W);
  // A layout path with no file must give a null node without stopping the run, since runWith also
  // requires no report.
  s.loadText(2, "no/such/layout.csb").call(W, "Cocos2d.CSLoader", "Cocos2d.Node CreateNode(string)", {K, 2});
  s.out(W + 1, "void p(object)", W);
  s.ret();
  const std::string name = define("void touch(object)", s.code, 32, talatest::kExport);
  build();
  cocos2d::Touch touch;
  touch.setTouchInfo(0, 12.0f, 34.0f);
  ASSERT_TRUE(runWith(name, {&touch}));
  const Vec2 location = touch.getLocation();
  ASSERT_EQ(Probe::get().vectors.size(), 1u);
  EXPECT_EQ(bits(Probe::get().vectors[0]), bits({location.x, location.y}));
  EXPECT_EQ(Probe::get().pointers, (std::vector<const void*>{cocos2d::CSLoader::getInstance(), nullptr}));
}

}  // namespace
