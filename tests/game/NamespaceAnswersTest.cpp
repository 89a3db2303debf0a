// Each value member of the Zem, Util and Cocos2d namespaces called once through the VM, by its
// declaration, in a runner's call window, and compared with what the native it should bind answers for
// the same input: a declaration wired to the wrong native (one box corner for another, a cosine for a
// sine) shows here, where checks of names and order cannot see it.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "BindScriptFixture.h"
#include "bind/Vec2Result.h"
#include "math/CCGeometry.h"
#include "math/Vec2.h"
#include "math/Vec3.h"
#include "talavm/VMFunction.h"
#include "util/Decimal.h"
#include "zem/Aabb2.h"
#include "zem/InterpUtil.h"
#include "zem/Math.h"
#include "zem/Vector2.h"

namespace {

using cocos2d::Vec2;
using cocos2d::Vec3;
using util::Decimal;
using zem::Aabb2;
using zem::InterpUtil;
using zem::Math;
using zem::Vector2;

uint64_t F(float v) { return std::bit_cast<uint32_t>(v); }
uint64_t I(int32_t v) { return static_cast<uint32_t>(v); }
uint64_t P(const void* p) { return reinterpret_cast<uintptr_t>(p); }

// Compares the object bytes rather than using operator==, so a result must match the native one
// exactly. A 0.0 against a -0.0 differs here, and two identical NaNs still match.
template <class T>
bool sameBytes(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Every test starts from build() in SetUp, which supplies the core and runner that invoke uses.
class NamespaceAnswersTest : public gametest::BindScriptTest {
protected:
  void SetUp() override { build(); }

  // Calls the native registered as `fullName` with `slots` as its window; answers slot 0.
  uint64_t invoke(const std::string& fullName, const std::vector<uint64_t>& slots) {
    // A name that does not resolve fails the test but answers 0, so table loops go on to their
    // other entries. With that 0, structOf falls back to T{} and floatOf to 0.0f.
    talavm::VMFunction* function = core->findFunction(fullName.c_str(), nullptr, {}, true);
    EXPECT_NE(function, nullptr) << fullName;
    if (!function) return 0;
    // The window is written from slot 0 upward and the native is called at offset 0, so slot 0
    // holds both the first argument and, afterwards, the answer. An empty report list is required,
    // so a native that reports a problem fails even when its answer matches.
    for (size_t i = 0; i < slots.size(); ++i) runner->stackSlot(static_cast<uint32_t>(i))->bits = slots[i];
    runner->callNative(0, function);
    EXPECT_TRUE(reportTexts().empty()) << fullName;
    return runner->stackSlot(0)->bits;
  }
  // The zero slot 0 is the answer slot, which pushes the arguments to slot 1. For example,
  // SinRad(0.4f) runs with the window {0, F(0.4f)}, and the low 32 bits of slot 0 are
  // reinterpreted as the float.
  float floatOf(const std::string& name, std::vector<uint64_t> args) {
    args.insert(args.begin(), 0);
    return std::bit_cast<float>(static_cast<uint32_t>(invoke(name, args)));
  }
  // Only the low 32 bits count. ClampU32 casts this signed answer back to uint32_t before
  // comparing.
  int32_t intOf(const std::string& name, std::vector<uint64_t> args) {
    args.insert(args.begin(), 0);
    return static_cast<int32_t>(invoke(name, args));
  }
  // Only bit 0 of the answer slot is read, so higher bits the native leaves in the slot do not
  // change the result.
  bool boolOf(const std::string& name, std::vector<uint64_t> args) {
    args.insert(args.begin(), 0);
    return (invoke(name, args) & 1) != 0;
  }
  // A value-struct result: slot 0 names the caller's storage; the answer is read where it names after.
  template <class T>
  T structOf(const std::string& name, std::vector<uint64_t> args) {
    T storage{};
    args.insert(args.begin(), P(&storage));
    const auto* at = reinterpret_cast<const T*>(static_cast<uintptr_t>(invoke(name, args)));
    return at ? *at : T{};
  }
};

// The two boxes are built from four distinct numbers each, so accessors or operators bound
// crosswise give different answers.
TEST_F(NamespaceAnswersTest, ZemAabb2) {
  const Aabb2 box(Vector2(-1.5f, 2.0f), Vector2(4.0f, 7.25f));
  const Aabb2 other(Vector2(1.0f, -3.0f), Vector2(2.5f, 5.0f));
  const Vector2 point(6.0f, -2.0f);
  const Vector2 inside(0.5f, 3.0f);
  const std::string T = "Zem.Aabb2.";

  const struct {
    const char* name;
    Vector2 native;
  } vectors[] = {{"min()const", box.min()},         {"max()const", box.max()},     {"center()const", box.center()},
                 {"posLB()const", box.posLB()},     {"posRB()const", box.posRB()}, {"posLT()const", box.posLT()},
                 {"posRT()const", box.posRT()},     {"size()const", box.size()},   {"halfSize()const", box.halfSize()}};
  // Each accessor runs with the window {storage, &box}: `this` sits at slot 1 because slot 0
  // carries the result storage.
  for (const auto& c : vectors)
    EXPECT_TRUE(sameBytes(structOf<Vector2>(T + c.name, {P(&box)}), c.native)) << c.name;

  const struct {
    const char* name;
    float (Aabb2::*native)() const;
  } floats[] = {{"left()const", &Aabb2::left},     {"right()const", &Aabb2::right}, {"bottom()const", &Aabb2::bottom},
                {"top()const", &Aabb2::top},       {"width()const", &Aabb2::width}, {"height()const", &Aabb2::height}};
  // The member pointer calls the native accessor on the same box, so both sides see identical
  // input.
  for (const auto& c : floats) EXPECT_EQ(floatOf(T + c.name, {P(&box)}), (box.*c.native)()) << c.name;

  const struct {
    const char* name;
    std::vector<uint64_t> args;
    // The expected boxes are computed once, when the array is initialized, before any VM call.
    // Because box is const, those calls cannot disturb the natives' input.
    Aabb2 native;
  } boxes[] = {
      {"merge(const ref Zem.Vector2)const", {P(&box), P(&point)}, box.merge(point)},
      {"merge(const ref Zem.Aabb2)const", {P(&box), P(&other)}, box.merge(other)},
      {"intersect(const ref Zem.Aabb2)const", {P(&box), P(&other)}, box.intersect(other)},
      {"extend(float)const", {P(&box), F(0.75f)}, box.extend(0.75f)},
      {"opAdd(const ref Zem.Vector2)const", {P(&box), P(&point)}, box + point},
      {"opSub(const ref Zem.Vector2)const", {P(&box), P(&point)}, box - point},
      {"opAdd(const ref Zem.Aabb2)const", {P(&box), P(&other)}, box + other},
      {"opSub(const ref Zem.Aabb2)const", {P(&box), P(&other)}, box - other},
      {"opMul(float)", {P(&box), F(1.5f)}, box * 1.5f},
  };
  for (const auto& c : boxes) EXPECT_TRUE(sameBytes(structOf<Aabb2>(T + c.name, c.args), c.native)) << c.name;

  // isContains is asked about two different points, so the answer is compared for more than one
  // input.
  EXPECT_EQ(boolOf(T + "isIntersects(const ref Zem.Aabb2)const", {P(&box), P(&other)}), box.isIntersects(other));
  for (const Vector2* p : {&point, &inside})
    EXPECT_EQ(boolOf(T + "isContains(const ref Zem.Vector2)const", {P(&box), P(p)}), box.isContains(*p));
  EXPECT_EQ(boolOf(T + "isContains(const ref Zem.Aabb2)const", {P(&box), P(&other)}), box.isContains(other));

  // The assigning members change `this` as the native does.
  const struct {
    const char* name;
    uint64_t arg;
    // These lambdas are captureless so that they convert to plain function pointers. That is why
    // they rebuild point and other from the same literal numbers instead of referring to the
    // locals.
    void (*native)(Aabb2&);
  } assigns[] = {
      {"mergeAssign(const ref Zem.Vector2)", P(&point), [](Aabb2& a) { a.mergeAssign(Vector2(6.0f, -2.0f)); }},
      {"mergeAssign(const ref Zem.Aabb2)", P(&other),
       [](Aabb2& a) { a.mergeAssign(Aabb2(Vector2(1.0f, -3.0f), Vector2(2.5f, 5.0f))); }},
      {"intersectAssign(const ref Zem.Aabb2)", P(&other),
       [](Aabb2& a) { a.intersectAssign(Aabb2(Vector2(1.0f, -3.0f), Vector2(2.5f, 5.0f))); }},
      {"extendAssign(float)", F(0.75f), [](Aabb2& a) { a.extendAssign(0.75f); }},
  };
  // Each case starts from fresh copies of box, so the changes do not pile up between cases. These
  // members answer nothing, so `this` goes in slot 0 itself with the argument in slot 1, and the
  // returned slot is ignored.
  for (const auto& c : assigns) {
    Aabb2 viaVm = box;
    Aabb2 native = box;
    invoke(T + c.name, {P(&viaVm), c.arg});
    c.native(native);
    EXPECT_TRUE(sameBytes(viaVm, native)) << c.name;
  }
  // Constructors take the object to construct at slot 0. built is reused, so each check sees only
  // the most recent constructor's result.
  Aabb2 built;
  invoke(T + "this(const ref Zem.Vector2,float,float)", {P(&built), P(&point), F(3.0f), F(1.0f)});
  EXPECT_TRUE(sameBytes(built, Aabb2(point, 3.0f, 1.0f)));
  invoke(T + "this(const ref Zem.Vector2,const ref Zem.Vector2)", {P(&built), P(&point), P(&inside)});
  EXPECT_TRUE(sameBytes(built, Aabb2(point, inside)));
  invoke(T + "this(const ref Zem.Vector2)", {P(&built), P(&inside)});
  EXPECT_TRUE(sameBytes(built, Aabb2(inside)));
}

// Degree functions get 33 and radian ones 0.4, while the arc functions get 0.3 so the argument
// stays inside their domain. The value -2.5 separates Floor (-3) from Ceil (-2) and AbsF32 (2.5)
// from SignF32 (a sign).
TEST_F(NamespaceAnswersTest, ZemMathAndInterpolation) {
  const struct {
    const char* name;
    float (*native)(float);
    float arg;
  } unary[] = {
      {"Zem.Math.SinRad(float)", &Math::SinRad, 0.4f},        {"Zem.Math.CosRad(float)", &Math::CosRad, 0.4f},
      {"Zem.Math.TanRad(float)", &Math::TanRad, 0.4f},        {"Zem.Math.SinDeg(float)", &Math::SinDeg, 33.0f},
      {"Zem.Math.CosDeg(float)", &Math::CosDeg, 33.0f},       {"Zem.Math.TanDeg(float)", &Math::TanDeg, 33.0f},
      {"Zem.Math.ArcSinRad(float)", &Math::ArcSinRad, 0.3f},  {"Zem.Math.ArcCosRad(float)", &Math::ArcCosRad, 0.3f},
      {"Zem.Math.ArcSinDeg(float)", &Math::ArcSinDeg, 0.3f},  {"Zem.Math.ArcCosDeg(float)", &Math::ArcCosDeg, 0.3f},
      {"Zem.Math.ArcTanRad(float)", &Math::ArcTanRad, 0.3f},  {"Zem.Math.ArcTanDeg(float)", &Math::ArcTanDeg, 0.3f},
      {"Zem.Math.DegToRad(float)", &Math::DegToRad, 33.0f},   {"Zem.Math.RadToDeg(float)", &Math::RadToDeg, 0.4f},
      {"Zem.Math.SignF32(float)", &Math::SignF32, -2.5f},     {"Zem.Math.AbsF32(float)", &Math::AbsF32, -2.5f},
      {"Zem.Math.Floor(float)", &Math::Floor, -2.5f},         {"Zem.Math.Ceil(float)", &Math::Ceil, -2.5f},
      {"Zem.Math.Sqrt(float)", &Math::Sqrt, 2.0f},
      {"Zem.Math.PixToMeter(float)", [](float x) { return Math::PixToMeter(x); }, 35.0f},
      {"Zem.Math.MeterToPix(float)", [](float x) { return Math::MeterToPix(x); }, 0.5f},
      {"Zem.InterpUtil.HermiteMinToMin(float)", &InterpUtil::HermiteMinToMin, 0.3f},
      {"Zem.InterpUtil.HermiteMinToMax(float)", &InterpUtil::HermiteMinToMax, 0.3f},
      {"Zem.InterpUtil.HermiteMaxToMin(float)", &InterpUtil::HermiteMaxToMin, 0.3f},
      {"Zem.InterpUtil.Linear(float)", &InterpUtil::Linear, 0.3f},
      {"Zem.InterpUtil.Square(float)", &InterpUtil::Square, 0.3f},
      {"Zem.InterpUtil.InvSquare(float)", &InterpUtil::InvSquare, 0.3f},
      {"Zem.InterpUtil.Triangle(float)", &InterpUtil::Triangle, 0.3f},
  };
  // EXPECT_EQ on floats is exact, so the VM path must give the same float as the direct call for
  // the same argument.
  for (const auto& c : unary) EXPECT_EQ(floatOf(c.name, {F(c.arg)}), c.native(c.arg)) << c.name;

  const struct {
    const char* name;
    float native;
    std::vector<uint64_t> args;
  } floats[] = {
      {"Zem.Math.ArcTan2Rad(float,float)", Math::ArcTan2Rad(1.0f, -2.0f), {F(1.0f), F(-2.0f)}},
      {"Zem.Math.ArcTan2Deg(float,float)", Math::ArcTan2Deg(1.0f, -2.0f), {F(1.0f), F(-2.0f)}},
      {"Zem.Math.ClampF32(float,float,float)", Math::ClampF32(5.0f, -1.0f, 2.0f), {F(5.0f), F(-1.0f), F(2.0f)}},
      {"Zem.Math.Repeat(float,float)", Math::Repeat(7.5f, 2.0f), {F(7.5f), F(2.0f)}},
      {"Zem.Math.PI()", Math::PI, {}},
      {"Zem.Math.PI_2()", Math::PI_2, {}},
      {"Zem.Math.PI_4()", Math::PI_4, {}},
      {"Zem.Math.EPSILON()", Math::EPSILON, {}},
      {"Zem.InterpUtil.LinearRatio(float,float,float)", InterpUtil::LinearRatio(3.0f, 1.0f, 5.0f),
       {F(3.0f), F(1.0f), F(5.0f)}},
      {"Zem.InterpUtil.LinearRatioClamp(float,float,float)", InterpUtil::LinearRatioClamp(7.0f, 1.0f, 5.0f),
       {F(7.0f), F(1.0f), F(5.0f)}},
  };
  for (const auto& c : floats) EXPECT_EQ(floatOf(c.name, c.args), c.native) << c.name;

  EXPECT_EQ(intOf("Zem.Math.SignS32(int)", {I(-7)}), Math::SignS32(-7));
  EXPECT_EQ(intOf("Zem.Math.AbsS32(int)", {I(-7)}), Math::AbsS32(-7));
  EXPECT_EQ(intOf("Zem.Math.ClampS32(int,int,int)", {I(-9), I(-3), I(4)}), Math::ClampS32(-9, -3, 4));
  // The unsigned literals go straight into the slots. The answer is cast back to uint32_t so it
  // compares with the unsigned native result.
  EXPECT_EQ(static_cast<uint32_t>(intOf("Zem.Math.ClampU32(uint,uint,uint)", {9, 3, 4})), Math::ClampU32(9, 3, 4));
  EXPECT_EQ(intOf("Zem.Math.S32_MAX()", {}), Math::S32_MAX);
  EXPECT_EQ(boolOf("Zem.Math.IsZero(float,float)", {F(0.05f), F(0.1f)}), Math::IsZero(0.05f, 0.1f));
  EXPECT_EQ(boolOf("Zem.Math.Equals(float,float,float)", {F(1.0f), F(1.3f), F(0.2f)}), Math::Equals(1.0f, 1.3f, 0.2f));

  // The Vec2 and Size overloads answer value structs, so they go through structOf with the window
  // {storage, &pixels} or {storage, &area}.
  const Vec2 pixels(35.0f, -140.0f);
  const cocos2d::Size area(70.0f, 35.0f);
  EXPECT_TRUE(sameBytes(structOf<Vec2>("Zem.Math.PixToMeter(const ref Cocos2d.Vec2)", {P(&pixels)}),
                        Math::PixToMeter(pixels)));
  EXPECT_TRUE(sameBytes(structOf<Vec2>("Zem.Math.MeterToPix(const ref Cocos2d.Vec2)", {P(&pixels)}),
                        Math::MeterToPix(pixels)));
  EXPECT_TRUE(sameBytes(structOf<cocos2d::Size>("Zem.Math.PixToMeter(const ref Cocos2d.Size)", {P(&area)}),
                        Math::PixToMeter(area)));
  EXPECT_TRUE(sameBytes(structOf<cocos2d::Size>("Zem.Math.MeterToPix(const ref Cocos2d.Size)", {P(&area)}),
                        Math::MeterToPix(area)));
}

TEST_F(NamespaceAnswersTest, ZemVector2) {
  const Vector2 v(3.0f, -4.0f);
  const Vector2 w(-1.0f, 2.5f);
  // tiny has a small nonzero x, so the zero tests see a vector that is not exactly zero.
  const Vector2 tiny(0.00001f, 0.0f);
  const std::string T = "Zem.Vector2.";

  const struct {
    const char* name;
    std::vector<uint64_t> args;
    bool native;
  } bools[] = {
      {"equalsLoose(const ref Zem.Vector2)const", {P(&v), P(&w)}, v.equalsLoose(w)},
      {"equalsLoose(const ref Zem.Vector2,float)const", {P(&v), P(&w), F(10.0f)}, v.equalsLoose(w, 10.0f)},
      {"isZeroLoose()const", {P(&tiny)}, tiny.isZeroLoose()},
      {"isZeroLoose(float)const", {P(&v), F(10.0f)}, v.isZeroLoose(10.0f)},
      {"isZeroStrict()const", {P(&tiny)}, tiny.isZeroStrict()},
      {"isZero()const", {P(&tiny)}, tiny.isZero()},
      {"isFace(const ref Zem.Vector2)const", {P(&v), P(&w)}, v.isFace(w)},
  };
  // Each entry's native answer was computed at array initialization from the same v, w or tiny
  // whose addresses go into the window.
  for (const auto& c : bools) EXPECT_EQ(boolOf(T + c.name, c.args), c.native) << c.name;

  const struct {
    const char* name;
    std::vector<uint64_t> args;
    float native;
  } floats[] = {
      {"length()const", {P(&v)}, v.length()},
      {"squareLength()const", {P(&v)}, v.squareLength()},
      {"distance(const ref Zem.Vector2)const", {P(&v), P(&w)}, v.distance(w)},
      {"dot(const ref Zem.Vector2)const", {P(&v), P(&w)}, v.dot(w)},
      {"angle(const ref Zem.Vector2)const", {P(&v), P(&w)}, v.angle(w)},
      {"signedAngle(const ref Zem.Vector2)const", {P(&v), P(&w)}, v.signedAngle(w)},
  };
  for (const auto& c : floats) EXPECT_EQ(floatOf(T + c.name, c.args), c.native) << c.name;

  const struct {
    const char* name;
    std::vector<uint64_t> args;
    Vector2 native;
  } vectors[] = {
      {"opAdd(const ref Zem.Vector2)const", {P(&v), P(&w)}, Vector2(v + w)},
      {"opSub(const ref Zem.Vector2)const", {P(&v), P(&w)}, Vector2(v - w)},
      {"opMul(float)const", {P(&v), F(1.5f)}, Vector2(v * 1.5f)},
      {"opDiv(float)const", {P(&v), F(1.5f)}, Vector2(v / 1.5f)},
      {"unit()const", {P(&v)}, v.unit()},
      {"getProjected(const ref Zem.Vector2)const", {P(&v), P(&w)}, v.getProjected(w)},
      {"getMidpoint(const ref Zem.Vector2)const", {P(&v), P(&w)}, v.getMidpoint(w)},
  };
  // Results compare by bytes, so a single differing bit in either component of an operator's
  // result fails the entry.
  for (const auto& c : vectors) EXPECT_TRUE(sameBytes(structOf<Vector2>(T + c.name, c.args), c.native)) << c.name;

  // Members that change `this`, with their result when they have one.
  const struct {
    const char* name;
    uint64_t arg;
    bool result;
    // Members without a result are wrapped with the comma operator to return 0.0f, so one pointer
    // type covers all of them. result marks the entries whose float answer is also compared. An
    // arg of 0 marks vector-taking entries, whose argument the loop replaces with &w. The lambdas
    // rebuild (-1, 2.5) because they cannot capture w.
    float (*native)(Vector2&);
  } changes[] = {
      {"set(float,float)", F(2.0f), false, [](Vector2& a) { return a.set(2.0f, 2.0f), 0.0f; }},
      {"opAddAssign(const ref Zem.Vector2)", 0, false, [](Vector2& a) { return a += Vector2(-1.0f, 2.5f), 0.0f; }},
      {"opSubAssign(const ref Zem.Vector2)", 0, false, [](Vector2& a) { return a -= Vector2(-1.0f, 2.5f), 0.0f; }},
      {"opMulAssign(const ref Zem.Vector2)", 0, false, [](Vector2& a) { return a *= Vector2(-1.0f, 2.5f), 0.0f; }},
      {"opDivAssign(const ref Zem.Vector2)", 0, false, [](Vector2& a) { return a /= Vector2(-1.0f, 2.5f), 0.0f; }},
      {"opMulAssign(float)", F(1.5f), false, [](Vector2& a) { return a *= 1.5f, 0.0f; }},
      {"opDivAssign(float)", F(1.5f), false, [](Vector2& a) { return a /= 1.5f, 0.0f; }},
      {"rotateDeg(float)", F(30.0f), false, [](Vector2& a) { return a.rotateDeg(30.0f), 0.0f; }},
      {"rotateRad(float)", F(0.5f), false, [](Vector2& a) { return a.rotateRad(0.5f), 0.0f; }},
      {"project(const ref Zem.Vector2)", 0, false, [](Vector2& a) { return a.project(Vector2(-1.0f, 2.5f)), 0.0f; }},
      {"reflect(const ref Zem.Vector2)", 0, false, [](Vector2& a) { return a.reflect(Vector2(-1.0f, 2.5f)), 0.0f; }},
      {"setLength(float)", F(2.0f), true, [](Vector2& a) { return a.setLength(2.0f); }},
      {"unitAssign()", 0, true, [](Vector2& a) { return a.unitAssign(); }},
      {"permittedUnitAssign()", 0, true, [](Vector2& a) { return a.permittedUnitAssign(); }},
  };
  // The native runs first on its own copy of v to get the expected answer and state. A member with
  // a result answers into slot 0 through floatOf, putting `this` at slot 1. A member without one
  // takes `this` at slot 0. set needs two floats while the table holds one argument, so it gets
  // its own branch.
  for (const auto& c : changes) {
    Vector2 viaVm = v;
    Vector2 native = v;
    const float answer = c.native(native);
    const std::string name = T + c.name;
    const bool takesVector = name.find("Zem.Vector2)") != std::string::npos;
    const uint64_t arg = takesVector ? P(&w) : c.arg;
    if (c.result) {
      EXPECT_EQ(floatOf(name, {P(&viaVm), arg}), answer) << c.name;
    } else if (name == T + "set(float,float)") {
      invoke(name, {P(&viaVm), F(2.0f), F(2.0f)});
    } else {
      invoke(name, {P(&viaVm), arg});
    }
    EXPECT_TRUE(sameBytes(viaVm, native)) << c.name;
  }
  // This reflect overload takes a vector and a float, which the one-argument table cannot hold.
  Vector2 reflected = v;
  invoke(T + "reflect(const ref Zem.Vector2,float)", {P(&reflected), P(&w), F(0.5f)});
  Vector2 nativeReflected = v;
  nativeReflected.reflect(w, 0.5f);
  EXPECT_TRUE(sameBytes(reflected, nativeReflected));
  const Vec2 engine(7.0f, 8.0f);
  Vector2 built;
  // The constructed object is at slot 0 and the engine vector at slot 1, compared against the
  // native converting constructor.
  invoke(T + "this(const ref Cocos2d.Vec2)", {P(&built), P(&engine)});
  EXPECT_TRUE(sameBytes(built, Vector2(engine)));
}

// d and e differ in sign and in both digits, so an operator bound to the wrong overload or operand
// order shows up.
TEST_F(NamespaceAnswersTest, UtilDecimal) {
  const Decimal d(3.7f);
  const Decimal e(-1.2f);
  const std::string T = "Util.Decimal.";
  EXPECT_EQ(intOf(T + "tenfoldValue()const", {P(&d)}), d.tenfoldValue());
  EXPECT_EQ(intOf(T + "integerPart()const", {P(&d)}), d.integerPart());
  EXPECT_EQ(floatOf(T + "get()const", {P(&d)}), d.get());
  EXPECT_EQ(boolOf(T + "isZero()const", {P(&d)}), d.isZero());
  EXPECT_EQ(boolOf(T + "opEquals(int)const", {P(&d), I(3)}), d == 3);
  EXPECT_EQ(boolOf(T + "opEquals(float)const", {P(&d), F(3.7f)}), d == 3.7f);
  EXPECT_EQ(boolOf(T + "opEquals(const ref Util.Decimal)const", {P(&d), P(&e)}), d == e);
  // The script-side opCmp is matched against the native compare for each of the three operand
  // types.
  EXPECT_EQ(intOf(T + "opCmp(int)const", {P(&d), I(4)}), d.compare(4));
  EXPECT_EQ(intOf(T + "opCmp(float)const", {P(&d), F(-2.0f)}), d.compare(-2.0f));
  EXPECT_EQ(intOf(T + "opCmp(const ref Util.Decimal)const", {P(&d), P(&e)}), d.compare(e));

  const struct {
    const char* name;
    std::vector<uint64_t> args;
    Decimal native;
  } values[] = {
      {"opAdd(int)const", {P(&d), I(2)}, d + 2},
      {"opAdd(float)const", {P(&d), F(0.25f)}, d + 0.25f},
      {"opAdd(const ref Util.Decimal)const", {P(&d), P(&e)}, d + e},
      {"opSub(int)const", {P(&d), I(2)}, d - 2},
      {"opSub(float)const", {P(&d), F(0.25f)}, d - 0.25f},
      {"opSub(const ref Util.Decimal)const", {P(&d), P(&e)}, d - e},
      {"opMul(int)const", {P(&d), I(3)}, d * 3},
      {"opMul(float)const", {P(&d), F(0.5f)}, d * 0.5f},
      {"opMul(const ref Util.Decimal)const", {P(&d), P(&e)}, d * e},
      {"opDiv(int)const", {P(&d), I(3)}, d / 3},
      {"opDiv(float)const", {P(&d), F(0.5f)}, d / 0.5f},
      {"opDiv(const ref Util.Decimal)const", {P(&d), P(&e)}, d / e},
  };
  // Arithmetic results are value structs, read through structOf and compared by bytes with the
  // native operator's result.
  for (const auto& c : values) EXPECT_TRUE(sameBytes(structOf<Decimal>(T + c.name, c.args), c.native)) << c.name;

  const struct {
    const char* name;
    uint64_t arg;
    void (*native)(Decimal&);
  } changes[] = {
      {"set(int)", I(5), [](Decimal& x) { x.set(5); }},
      {"set(float)", F(0.25f), [](Decimal& x) { x.set(0.25f); }},
      {"set(const ref Util.Decimal)", P(&e), [](Decimal& x) { x.set(Decimal(-1.2f)); }},
      {"add(int)", I(5), [](Decimal& x) { x.add(5); }},
      {"add(float)", F(0.25f), [](Decimal& x) { x.add(0.25f); }},
      {"add(const ref Util.Decimal)", P(&e), [](Decimal& x) { x.add(Decimal(-1.2f)); }},
      {"mul(int)", I(5), [](Decimal& x) { x.mul(5); }},
      {"mul(float)", F(0.25f), [](Decimal& x) { x.mul(0.25f); }},
      {"mul(const ref Util.Decimal)", P(&e), [](Decimal& x) { x.mul(Decimal(-1.2f)); }},
      {"setTenfoldValue(int)", I(-42), [](Decimal& x) { x.setTenfoldValue(-42); }},
  };
  // Each change starts from a fresh copy of d with `this` at slot 0. The lambdas rebuild
  // Decimal(-1.2f) equal to e because captureless lambdas cannot refer to it.
  for (const auto& c : changes) {
    Decimal viaVm = d;
    Decimal native = d;
    invoke(T + c.name, {P(&viaVm), c.arg});
    c.native(native);
    EXPECT_TRUE(sameBytes(viaVm, native)) << c.name;
  }
}

TEST_F(NamespaceAnswersTest, Cocos2dVectors) {
  const Vec2 a(3.0f, -4.0f);
  const Vec2 b(-1.0f, 2.5f);
  const std::string T2 = "Cocos2d.Vec2.";
  const struct {
    const char* name;
    std::vector<uint64_t> args;
    Vec2 native;
  } vec2s[] = {
      {"opAdd(const ref Cocos2d.Vec2)const", {P(&a), P(&b)}, a + b},
      {"opSub(const ref Cocos2d.Vec2)const", {P(&a), P(&b)}, a - b},
      {"opMul(float)const", {P(&a), F(1.5f)}, a * 1.5f},
      {"opDiv(float)const", {P(&a), F(1.5f)}, a / 1.5f},
      {"opNegative()const", {P(&a)}, -a},
      {"getNormalized()const", {P(&a)}, a.getNormalized()},
  };
  for (const auto& c : vec2s) EXPECT_TRUE(sameBytes(structOf<Vec2>(T2 + c.name, c.args), c.native)) << c.name;
  EXPECT_EQ(floatOf(T2 + "distance(const ref Cocos2d.Vec2)const", {P(&a), P(&b)}), a.distance(b));
  EXPECT_EQ(floatOf(T2 + "length()const", {P(&a)}), a.length());
  // Angle is static: there is no `this`, so the two vectors fill slots 1 and 2 after the answer
  // slot.
  EXPECT_EQ(floatOf(T2 + "Angle(const ref Cocos2d.Vec2,const ref Cocos2d.Vec2)", {P(&a), P(&b)}), Vec2::angle(a, b));

  const Vec3 p(1.0f, -2.0f, 3.5f);
  const Vec3 q(0.5f, 4.0f, -1.0f);
  const std::string T3 = "Cocos2d.Vec3.";
  const struct {
    const char* name;
    std::vector<uint64_t> args;
    Vec3 native;
  } vec3s[] = {
      {"opAdd(const ref Cocos2d.Vec3)const", {P(&p), P(&q)}, p + q},
      {"opSub(const ref Cocos2d.Vec3)const", {P(&p), P(&q)}, p - q},
      {"opMul(float)const", {P(&p), F(1.5f)}, p * 1.5f},
      {"opDiv(float)const", {P(&p), F(1.5f)}, p / 1.5f},
      {"opNegative()const", {P(&p)}, -p},
      {"getNormalized()const", {P(&p)}, p.getNormalized()},
  };
  for (const auto& c : vec3s) EXPECT_TRUE(sameBytes(structOf<Vec3>(T3 + c.name, c.args), c.native)) << c.name;
  EXPECT_EQ(floatOf(T3 + "distance(const ref Cocos2d.Vec3)const", {P(&p), P(&q)}), p.distance(q));
  EXPECT_EQ(floatOf(T3 + "length()const", {P(&p)}), p.length());

  // Members that change `this`.
  Vec2 moved = a;
  // moved carries each step's result into the next, so every expectation repeats the whole chain
  // so far. A wrong binding early on makes each later check fail too.
  invoke(T2 + "opAddAssign(const ref Cocos2d.Vec2)", {P(&moved), P(&b)});
  EXPECT_TRUE(sameBytes(moved, a + b));
  invoke(T2 + "opSubAssign(const ref Cocos2d.Vec2)", {P(&moved), P(&b)});
  EXPECT_TRUE(sameBytes(moved, (a + b) - b));
  invoke(T2 + "opMulAssign(float)", {P(&moved), F(2.0f)});
  EXPECT_TRUE(sameBytes(moved, ((a + b) - b) * 2.0f));
  // normalize changes `this` and is compared with getNormalized of the same chain, so the two must
  // agree bit for bit.
  invoke(T2 + "normalize()", {P(&moved)});
  EXPECT_TRUE(sameBytes(moved, (((a + b) - b) * 2.0f).getNormalized()));
  Vec3 moved3 = p;
  invoke(T3 + "opAddAssign(const ref Cocos2d.Vec3)", {P(&moved3), P(&q)});
  EXPECT_TRUE(sameBytes(moved3, p + q));
  invoke(T3 + "opSubAssign(const ref Cocos2d.Vec3)", {P(&moved3), P(&q)});
  EXPECT_TRUE(sameBytes(moved3, (p + q) - q));
  invoke(T3 + "opMulAssign(float)", {P(&moved3), F(2.0f)});
  EXPECT_TRUE(sameBytes(moved3, ((p + q) - q) * 2.0f));
  // set overwrites whatever the chain left, so this check does not depend on the earlier steps.
  invoke(T3 + "set(float,float,float)", {P(&moved3), F(1.0f), F(2.0f), F(3.0f)});
  EXPECT_TRUE(sameBytes(moved3, Vec3(1.0f, 2.0f, 3.0f)));
  // Two-vector constructors write into the object at slot 0 and must match the native two-argument
  // constructor.
  Vec2 built;
  invoke(T2 + "this(const ref Cocos2d.Vec2,const ref Cocos2d.Vec2)", {P(&built), P(&a), P(&b)});
  EXPECT_TRUE(sameBytes(built, Vec2(a, b)));
  Vec3 built3;
  invoke(T3 + "this(const ref Cocos2d.Vec3,const ref Cocos2d.Vec3)", {P(&built3), P(&p), P(&q)});
  EXPECT_TRUE(sameBytes(built3, Vec3(p, q)));
}

// The helpers for hand-written thunks with a "Cocos2d.Vec2" result copy the two floats into the storage.
TEST(Vec2ResultStores, CopyTheTwoFloatsIntoTheCallersStorage) {
  const Vec2 value(1.5f, -2.25f);
  // The third float is a sentinel: it still reading 9 shows the store wrote two floats and no
  // more. The second store overwrites the first two floats with the const variant's values.
  float storage[3] = {9, 9, 9};
  bind::storeVec2Result(storage, value);
  EXPECT_EQ(storage[0], 1.5f);
  EXPECT_EQ(storage[1], -2.25f);
  EXPECT_EQ(storage[2], 9.0f) << "two floats, no more";
  bind::storeConstVec2Result(storage, Vec2(3, 4));
  EXPECT_EQ(storage[0], 3.0f);
  EXPECT_EQ(storage[1], 4.0f);
}

}  // namespace
