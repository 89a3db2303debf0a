// Scripts that use the "Zem" namespace: vector and box math, scalar math, through the registered
// thunks, with the results handed back through the probe and compared with the native library's.
#include <gtest/gtest.h>

#include <bit>

#include "BindScriptFixture.h"
#include "zem/InterpUtil.h"

namespace {

using gametest::Probe;
using gametest::Script;
constexpr std::uint8_t K = Script::kKeep;
constexpr std::uint8_t W = 20;  // call window, above the locals

class ZemScriptTest : public gametest::BindScriptTest {};

// Compares the raw 64 bits of both floats, so -0 against 0 or differing NaNs fail where == would
// not. The bit_cast only compiles while Vector2 is exactly 8 bytes.
void expectSame(const zem::Vector2& actual, const zem::Vector2& expected) {
  EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(expected))
      << "(" << actual.x << ", " << actual.y << ") vs (" << expected.x << ", " << expected.y << ")";
}

// Boxes are compared corner by corner through min() and max().
void expectSame(const zem::Aabb2& actual, const zem::Aabb2& expected) {
  expectSame(actual.min(), expected.min());
  expectSame(actual.max(), expected.max());
}

TEST_F(ZemScriptTest, VectorMath) {
  constexpr const char* V = "Zem.Vector2";
  Script s = script();
  // Registers 1 to 3 hold vectors; registers 4 and 5 are scratch for float arguments.
  s.alloc(1, V).alloc(2, V).alloc(3, V);
  s.loadFloat(4, 3.0f).loadFloat(5, 4.0f).call(W, V, "void this(float,float)", {1, 4, 5});
  s.loadFloat(4, 1.0f).loadFloat(5, 0.0f).call(W, V, "void this(float,float)", {2, 4, 5});
  // (3,4) + (1,0) is written into register 3 as (4,4); then length gives 5 and dot gives 3.
  s.call(W, V, "const Zem.Vector2 opAdd(const ref Zem.Vector2)const", {3, 1, 2}).out(W, "void v(const ref Zem.Vector2)", 3);
  s.call(W, V, "float length()const", {K, 1}).out(W + 1, "void f(float)", W);
  s.call(W, V, "float dot(const ref Zem.Vector2)const", {K, 1, 2}).out(W + 1, "void f(float)", W);
  // opMulAssign scales register 1 in place to (6,8), and the scaled value is reported.
  s.loadFloat(4, 2.0f).call(W, V, "void opMulAssign(float)", {1, 4}).out(W, "void v(const ref Zem.Vector2)", 1);
  // unitAssign returns a float and also normalizes register 1, so the later y field read, midpoint
  // and reflect all use the unit vector.
  s.call(W, V, "float unitAssign()", {K, 1}).out(W + 1, "void f(float)", W);
  s.loadField(6, 1, "Zem.Vector2.y").out(W, "void f(float)", 6);
  // Register 2 is rotated in place, so isZeroLoose and the later calls see the rotated (1,0).
  s.loadFloat(4, 90.0f).call(W, V, "void rotateDeg(float)", {2, 4}).out(W, "void v(const ref Zem.Vector2)", 2);
  s.call(W, V, "bool isZeroLoose()const", {K, 2}).out(W + 1, "void b(bool)", W);
  s.call(W, V, "const Zem.Vector2 getMidpoint(const ref Zem.Vector2)const", {3, 1, 2})
      .out(W, "void v(const ref Zem.Vector2)", 3);
  s.loadFloat(4, 0.5f).call(W, V, "void reflect(const ref Zem.Vector2,float)", {1, 2, 4})
      .out(W, "void v(const ref Zem.Vector2)", 1);
  s.ret();
  const std::string name = function("vectors", s);
  build();
  ASSERT_TRUE(run(name));

  // The native copies replay the script's operations in the same order, so each expected value
  // carries the same rounding.
  zem::Vector2 a(3, 4), b(1, 0);
  const Probe& p = Probe::get();
  ASSERT_EQ(p.vectors.size(), 5u);
  ASSERT_EQ(p.floats.size(), 4u);
  expectSame(p.vectors[0], zem::Vector2(4, 4));
  EXPECT_EQ(p.floats[0], 5.0f);
  EXPECT_EQ(p.floats[1], 3.0f);
  a *= 2.0f;
  expectSame(p.vectors[1], zem::Vector2(6, 8));
  // This unitAssign call also normalizes a, which the y check, the midpoint and the reflect below
  // rely on.
  EXPECT_EQ(p.floats[2], a.unitAssign());
  EXPECT_EQ(p.floats[3], a.y);
  b.rotateDeg(90.0f);
  expectSame(p.vectors[2], b);
  EXPECT_EQ(p.bools, std::vector<bool>{false});
  expectSame(p.vectors[3], a.getMidpoint(b));
  a.reflect(b, 0.5f);
  expectSame(p.vectors[4], a);
}

TEST_F(ZemScriptTest, BoxMath) {
  constexpr const char* V = "Zem.Vector2";
  constexpr const char* B = "Zem.Aabb2";
  Script s = script();
  // Registers 1 and 2 are corners, 3 the box, 7 a result box and 8 a point reused for each query.
  s.alloc(1, V).alloc(2, V).alloc(3, B).alloc(7, B).alloc(8, V);
  s.loadFloat(4, 4.0f).loadFloat(5, 6.0f).call(W, V, "void this(float,float)", {1, 4, 5});
  s.loadFloat(4, 0.0f).loadFloat(5, 2.0f).call(W, V, "void this(float,float)", {2, 4, 5});
  // The corners are passed as (4,6) then (0,2), the reverse of the native box it is compared with.
  s.call(W, B, "void this(const ref Zem.Vector2,const ref Zem.Vector2)", {3, 1, 2}).out(W, "void box(const ref Zem.Aabb2)", 3);
  s.call(W, B, "float width()const", {K, 3}).out(W + 1, "void f(float)", W);
  s.loadFloat(4, 2.0f).loadFloat(5, 4.0f).call(W, V, "void this(float,float)", {8, 4, 5});
  // (2,4) lies inside the 0..4 by 2..6 box, so this is true.
  s.call(W, B, "bool isContains(const ref Zem.Vector2)const", {K, 3, 8}).out(W + 1, "void b(bool)", W);
  s.loadFloat(4, -1.0f).loadFloat(5, 10.0f).call(W, V, "void this(float,float)", {8, 4, 5});
  // merge writes a new box into register 7 and leaves register 3 unchanged, so (-1,10) is then
  // reported as outside it.
  s.call(W, B, "const Zem.Aabb2 merge(const ref Zem.Vector2)const", {7, 3, 8}).out(W, "void box(const ref Zem.Aabb2)", 7);
  s.call(W, B, "bool isContains(const ref Zem.Vector2)const", {K, 3, 8}).out(W + 1, "void b(bool)", W);
  // Register 7 is both destination and this, so the merged box is replaced by its doubled form.
  s.loadFloat(4, 2.0f).call(W, B, "const Zem.Aabb2 opMul(float)", {7, 7, 4}).out(W, "void box(const ref Zem.Aabb2)", 7);
  s.call(W, B, "const Zem.Vector2 center()const", {8, 7}).out(W, "void v(const ref Zem.Vector2)", 8);
  s.call(W, B, "bool isIntersects(const ref Zem.Aabb2)const", {K, 3, 7}).out(W + 1, "void b(bool)", W);
  // extendAssign grows register 3 in place, and opSub then shifts the grown box by register 1's
  // (4,6).
  s.loadFloat(4, 1.0f).call(W, B, "void extendAssign(float)", {3, 4}).out(W, "void box(const ref Zem.Aabb2)", 3);
  s.call(W, B, "const Zem.Aabb2 opSub(const ref Zem.Vector2)const", {7, 3, 1}).out(W, "void box(const ref Zem.Aabb2)", 7);
  s.ret();
  const std::string name = function("boxes", s);
  build();
  ASSERT_TRUE(run(name));

  const Probe& p = Probe::get();
  const zem::Aabb2 box(zem::Vector2(0, 2), zem::Vector2(4, 6));
  ASSERT_EQ(p.boxes.size(), 5u);
  expectSame(p.boxes[0], box);
  EXPECT_EQ(p.floats, std::vector<float>{4.0f});
  const zem::Aabb2 merged = box.merge(zem::Vector2(-1, 10));
  expectSame(p.boxes[1], merged);
  const zem::Aabb2 scaled = merged * 2.0f;
  expectSame(p.boxes[2], scaled);
  ASSERT_EQ(p.vectors.size(), 1u);
  expectSame(p.vectors[0], scaled.center());
  EXPECT_EQ(p.bools, (std::vector<bool>{true, false, true}));
  zem::Aabb2 grown = box;
  grown.extendAssign(1.0f);
  expectSame(p.boxes[3], grown);
  expectSame(p.boxes[4], grown - zem::Vector2(4, 6));
}

TEST_F(ZemScriptTest, ScalarMathAndInterpolation) {
  constexpr const char* M = "Zem.Math";
  Script s = script();
  // ArcTan2Deg(1, 0) is expected to give 90.
  s.loadFloat(1, 1.0f).loadFloat(2, 0.0f).call(W, M, "float ArcTan2Deg(float,float)", {K, 1, 2}).out(W + 1, "void f(float)", W);
  s.call(W, M, "float EPSILON()", {K}).out(W + 1, "void f(float)", W);
  s.call(W, M, "int S32_MAX()", {K}).out(W + 1, "void i(int)", W);
  // -7 clamped to -5..5 gives -5.
  s.loadInt(1, -7).loadInt(2, -5).loadInt(3, 5).call(W, M, "int ClampS32(int,int,int)", {K, 1, 2, 3}).out(W + 1, "void i(int)", W);
  // 0.00005 against a 0.0001 tolerance is reported as zero.
  s.loadFloat(1, 0.00005f).loadFloat(2, 0.0001f).call(W, M, "bool IsZero(float,float)", {K, 1, 2}).out(W + 1, "void b(bool)", W);
  // 140 gives 2 here and (140,70) gives (2,1) below: both fit 70 pixels per meter.
  s.loadFloat(1, 140.0f).call(W, M, "float PixToMeter(float)", {K, 1}).out(W + 1, "void f(float)", W);
  // The vector form writes two floats into the caller's storage.
  s.alloc(4, "Zem.Vector2").alloc(5, "Zem.Vector2");
  s.loadFloat(1, 140.0f).loadFloat(2, 70.0f).call(W, "Zem.Vector2", "void this(float,float)", {4, 1, 2});
  // The Cocos2d.Vec2 result lands in the Zem.Vector2 storage in register 5 and is reported as a
  // Zem.Vector2.
  s.call(W, M, "Cocos2d.Vec2 PixToMeter(const ref Cocos2d.Vec2)", {5, 4}).out(W, "void v(const ref Zem.Vector2)", 5);
  s.loadFloat(1, 0.25f).call(W, "Zem.InterpUtil", "float HermiteMinToMin(float)", {K, 1}).out(W + 1, "void f(float)", W);
  s.loadFloat(1, 2.0f).loadFloat(2, 6.0f).loadFloat(3, 9.0f);
  // Arguments 2, 6 and 9 are expected to give 1.0.
  s.call(W, "Zem.InterpUtil", "float LinearRatioClamp(float,float,float)", {K, 1, 2, 3}).out(W + 1, "void f(float)", W);
  s.ret();
  const std::string name = function("scalars", s);
  build();
  ASSERT_TRUE(run(name));

  const Probe& p = Probe::get();
  // Floats arrive in script order: angle, EPSILON, meters, Hermite, ratio.
  ASSERT_EQ(p.floats.size(), 5u);
  EXPECT_EQ(p.floats[0], 90.0f);
  // EPSILON is checked by its exact bit pattern.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(p.floats[1]), 0x38D1B717u);
  // S32_MAX is 2147483647, followed by the clamp result.
  EXPECT_EQ(p.ints, (std::vector<std::int32_t>{2147483647, -5}));
  EXPECT_EQ(p.bools, std::vector<bool>{true});
  EXPECT_EQ(p.floats[2], 2.0f);
  ASSERT_EQ(p.vectors.size(), 1u);
  expectSame(p.vectors[0], zem::Vector2(2, 1));
  EXPECT_EQ(p.floats[3], zem::InterpUtil::HermiteMinToMin(0.25f));
  EXPECT_EQ(p.floats[4], 1.0f);
}

TEST_F(ZemScriptTest, VectorFieldsAreSharedWithScripts) {
  // A native vector's bytes read through the script fields, and a Vector2Pod's likewise.
  Script s = script();
  // Register 0 is the pushed native vector, read once through Vector2.x and once through
  // Vector2Pod.y.
  s.loadField(2, 0, "Zem.Vector2.x").out(W, "void f(float)", 2);
  s.loadField(2, 0, "Zem.Vector2Pod.y").out(W, "void f(float)", 2);
  s.ret();
  const std::string name = define("void fields(object)", s.code, 32, talatest::kExport);
  build();
  zem::Vector2 v(1.5f, -2.5f);
  start(name);
  runner->pushPointer(&v);
  runner->run();
  EXPECT_EQ(Probe::get().floats, (std::vector<float>{1.5f, -2.5f}));
}

}  // namespace
