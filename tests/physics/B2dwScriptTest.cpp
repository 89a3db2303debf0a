// A script that uses the "B2dw" namespace as a scene does: it makes a world, a floor and a ball linked
// to a node, steps the world, reads the ball's contacts and the records that getters hand out, and
// deletes what it made.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "bind/Registrar.h"
#include "bind/b2dw/Namespace.h"
#include "bind/module/attack/Namespace.h"
#include "bind/zem/Namespace.h"
#include "game/BindScriptFixture.h"

namespace {

using gametest::Script;
constexpr std::uint8_t K = Script::kKeep;
constexpr std::uint8_t W = 24;  // call window, above the locals

// What the script hands back.
struct Seen {
  std::vector<std::int32_t> ints;
  std::vector<zem::Vector2> vectors;
  std::vector<const void*> pointers;
  cocos2d::Node* node = nullptr;

  static Seen& get() {
    static Seen seen;
    return seen;
  }
};

class B2dwScriptTest : public vmtest::ScriptVmTest {
protected:
  B2dwScriptTest() {
    Seen::get() = {};
    settings.setMethodsPerClass(140);  // the scene host's capacity: "B2dw.Body" has 137 members
    resetVm();
    bind::zem::registerNamespace(*core);
    bind::registerB2dw(*core);
    bind::registerModuleAttack(*core);
    bind::Holder<"T.Phys"> probe(*core);
    probe.function<"Cocos2d.INode node()", [] { return Seen::get().node; }>();
    probe.function<"void i(int)", [](std::int32_t v) { Seen::get().ints.push_back(v); }>();
    probe.function<"void v(const ref Zem.Vector2)", [](const zem::Vector2& v) { Seen::get().vectors.push_back(v); }>();
    probe.function<"void p(B2dw.Body)", [](const void* p) { Seen::get().pointers.push_back(p); }>();
  }

  Script script() { return Script(module, pool); }

  // *(R[base] + field) = R[value], 32 bits.
  void store(Script& s, std::uint8_t base, const std::string& typeField, std::uint8_t value) {
    s.code.op(talavm::kOpStore32Member, base, value, static_cast<std::uint8_t>(module.importName(typeField)));
  }

  ::testing::AssertionResult run(const std::string& fullName) {
    start(fullName);
    runner->run();
    if (runner->isFinished() && reportTexts().empty()) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << (runner->isFinished() ? "finished" : "not finished");
    for (const std::string& text : reportTexts()) failure << "\n  " << text;
    return failure << "\n" << listing();
  }
};

TEST_F(B2dwScriptTest, AScriptStepsAWorldAndReadsContacts) {
  constexpr const char* M = "B2dw.Manager";
  constexpr const char* B = "B2dw.Body";
  constexpr const char* R = "B2dw.ContactResult";
  constexpr const char* V = "Zem.Vector2";
  const std::string vec = "void this(float,float)";
  const std::string outInt = "void i(int)";
  const std::string outVector = "void v(const ref Zem.Vector2)";
  const std::string outPointer = "void p(B2dw.Body)";
  cocos2d::Node* node = newHeldNode();
  Seen::get().node = node;

  Script s = script();
  s.call(W, M, "B2dw.Manager New()", {K}).move(1, W);
  s.alloc(2, "B2dw.BodyInfo").loadInt(10, 1);
  store(s, 2, "B2dw.BodyInfo.categoryBit", 10);
  s.loadBool(10, true);
  store(s, 2, "B2dw.BodyInfo.isNoSleep", 10);  // a resting ball that sleeps reports no contacts
  s.alloc(3, "B2dw.ShapeInfo").loadFloat(10, 2.0f);
  store(s, 3, "B2dw.ShapeInfo.mass", 10);
  s.alloc(4, V).alloc(5, V).alloc(6, V);
  // A static floor whose top is at y = 0.
  s.call(W, B, "B2dw.Body New()", {K}).move(7, W);
  s.loadFloat(10, 0.0f).loadFloat(11, -1.0f).call(W, V, vec, {4, 10, 11});
  s.call(W, B, "void initForStaticObject(const ref Zem.Vector2,const ref B2dw.BodyInfo)", {7, 4, 2});
  s.loadFloat(10, 20.0f).loadFloat(11, 2.0f).call(W, V, vec, {5, 10, 11});
  s.loadFloat(10, 0.0f).loadFloat(11, 0.0f).call(W, V, vec, {6, 10, 11});
  s.call(W, B, "void addRectShape(const ref Zem.Vector2,const ref Zem.Vector2,const ref B2dw.ShapeInfo)",
         {7, 5, 6, 3});
  s.loadBool(10, true).call(W, B, "void setEnableUpdate(bool)", {7, 10});
  // A ball dropped onto it, its node following.
  s.call(W, B, "B2dw.Body New()", {K}).move(8, W);
  s.loadFloat(10, 0.0f).loadFloat(11, 2.0f).call(W, V, vec, {4, 10, 11});
  s.call(W, B, "void initForDynamicObject(const ref Zem.Vector2,const ref B2dw.BodyInfo)", {8, 4, 2});
  s.loadFloat(10, 0.5f).call(W, B, "void addCircleShape(float,const ref Zem.Vector2,const ref B2dw.ShapeInfo)",
                             {8, 10, 6, 3});
  s.loadBool(10, true).call(W, B, "void setEnableUpdate(bool)", {8, 10});
  s.call(W, "T.Phys", "Cocos2d.INode node()", {K}).move(9, W);
  s.call(W, B, "void setNode(Cocos2d.INode)", {8, 9});
  for (int i = 0; i < 45; ++i) {
    s.call(W, M, "void step()", {1});
  }
  s.call(W, M, "void reflectNode()", {1});
  s.call(W, "T.Phys", outPointer, {1}).call(W, "T.Phys", outPointer, {7}).call(W, "T.Phys", outPointer, {8});
  s.call(W, B, "Zem.Vector2 position()const", {4, 8}).call(W, "T.Phys", outVector, {4});

  // The ball rests on the floor: one post-solve result naming the floor, its normal pointing down.
  s.call(W, B, "int contactResultCount()const", {K, 8}).call(W + 1, "T.Phys", outInt, {W});
  s.alloc(12, "B2dw.ContactResult").loadInt(10, 0);
  s.call(W, B, "B2dw.ContactResult getContactResult(int)const", {12, 8, 10}).move(13, W);
  s.call(W, "T.Phys", outPointer, {13}).call(W, "T.Phys", outPointer, {12});
  s.call(W, R, "B2dw.Body getBody()const", {K, 13}).call(W + 1, "T.Phys", outPointer, {W});
  s.call(W, R, "B2dw.ContactType getContactType()const", {K, 13}).call(W + 1, "T.Phys", outInt, {W});
  s.call(W, R, "Zem.Vector2 getNormal()const", {5, 13}).call(W, "T.Phys", outVector, {5});
  // An index past the results: the storage gets an empty record and keeps its address.
  s.loadInt(10, 5).call(W, B, "B2dw.ContactResult getContactResult(int)const", {12, 8, 10}).move(13, W);
  s.call(W, "T.Phys", outPointer, {13});
  s.call(W, R, "B2dw.Body getBody()const", {K, 13}).call(W + 1, "T.Phys", outPointer, {W});

  // The floor's own contact info: what the script writes through it stays in the body.
  s.alloc(14, "B2dw.ContactInfo").alloc(15, "B2dw.ContactInfo");
  s.call(W, B, "B2dw.ContactInfo getContactInfo()const", {14, 7}).move(16, W);
  s.loadInt(10, 42);
  store(s, 16, "B2dw.ContactInfo.actorId", 10);
  s.call(W, B, "B2dw.ContactInfo getContactInfo()const", {15, 7}).move(17, W);
  s.loadField(10, 17, "B2dw.ContactInfo.actorId").call(W, "T.Phys", outInt, {10});
  s.call(W, "B2dw.ContactInfo", "int attackPower()const", {K, 17}).call(W + 1, "T.Phys", outInt, {W});
  s.call(W, "T.Phys", outPointer, {17}).call(W, "T.Phys", outPointer, {15});

  s.call(W, B, "void Delete(B2dw.Body)", {8}).call(W, B, "void Delete(B2dw.Body)", {7});
  s.call(W, M, "void Delete(B2dw.Manager)", {1});
  s.ret();
  const std::string name = define("void world()", s.code, 32, talatest::kExport);
  build(256);
  ASSERT_TRUE(run(name));

  const Seen& seen = Seen::get();
  ASSERT_EQ(seen.pointers.size(), 10u);
  ASSERT_EQ(seen.vectors.size(), 2u);
  ASSERT_EQ(seen.ints.size(), 4u);
  const void* floor = seen.pointers[1];
  const void* ball = seen.pointers[2];
  EXPECT_NE(floor, ball);
  const zem::Vector2 position = seen.vectors[0];
  EXPECT_NEAR(position.y, 0.5f, 0.02f);
  EXPECT_NEAR(node->getPositionY(), position.y * 70.0f, 1e-3f);  // the node followed the ball
  EXPECT_NEAR(node->getPositionX(), position.x * 70.0f, 1e-3f);

  EXPECT_EQ(seen.ints[0], 1);
  EXPECT_NE(seen.pointers[3], seen.pointers[4]);  // the ball's own record, not the storage
  EXPECT_EQ(seen.pointers[5], floor);
  EXPECT_EQ(seen.ints[1], 0);  // post-solve
  EXPECT_NEAR(seen.vectors[1].y, -1.0f, 1e-4f);
  EXPECT_EQ(seen.pointers[6], seen.pointers[4]);  // a bad index: the caller's storage
  EXPECT_EQ(seen.pointers[7], nullptr);

  EXPECT_EQ(seen.ints[2], 42);
  EXPECT_EQ(seen.ints[3], 100);
  EXPECT_NE(seen.pointers[8], seen.pointers[9]);
  EXPECT_FALSE(b2dw::Manager::hasInstance());  // the script deleted its world
  node->release();
}

}  // namespace
