// Scripts that use "Zem.Util": random generators made by "New" and handed in by the host, frame
// counters, wide-string handles, and calls on null handles.
#include <gtest/gtest.h>

#include <memory>

#include "BindScriptFixture.h"
#include "zem/util/FrameCounter.h"
#include "zem/util/Random.h"

namespace {

using gametest::Probe;
using gametest::Script;
using zem::util::Random;
constexpr std::uint8_t K = Script::kKeep;
constexpr std::uint8_t W = 20;
constexpr const char* R = "Zem.Util.Random";
constexpr const char* Seed = "Zem.Util.Random.Seed";

class ZemUtilScriptTest : public gametest::BindScriptTest {};

TEST_F(ZemUtilScriptTest, NewGeneratorDrawsTheDefaultSequenceAndReseeds) {
  Script s = script();
  // New's result is moved out of the call window into register 1, which serves as the generator
  // handle.
  s.call(W, R, "Zem.Util.Random New()", {K}).move(1, W);
  s.loadInt(2, 6).call(W, R, "int rand(int)", {K, 1, 2}).out(W + 1, "void i(int)", W);
  // The expectation below only matches if the first rand(6) was 0; otherwise it demands -1, which
  // randNF is not expected to produce.
  s.call(W, R, "float randNF()", {K, 1}).out(W + 1, "void f(float)", W);
  // randSeed() writes the current seed into register 3's storage, and its w field is reported as
  // an int.
  s.alloc(3, Seed).call(W, R, "const Zem.Util.Random.Seed randSeed()", {3, 1});
  s.loadField(4, 3, "Zem.Util.Random.Seed.w").out(W, "void i(int)", 4);
  // Default() overwrites register 3, and randSeed then reseeds the generator from it.
  s.call(W, Seed, "const Zem.Util.Random.Seed Default()", {3});
  s.call(W, R, "const Zem.Util.Random.Seed randSeed(const ref Zem.Util.Random.Seed)", {3, 1, 3});
  s.loadInt(2, 6).call(W, R, "int rand(int)", {K, 1, 2}).out(W + 1, "void i(int)", W);
  s.loadInt(5, -3).loadInt(6, 3).call(W, R, "int rand(int,int)", {K, 1, 5, 6}).out(W + 1, "void i(int)", W);
  // With 0 the result is false, and the next randAF is expected to match the native sequence with
  // no draw in between.
  s.loadFloat(5, 0.0f).call(W, R, "bool randBool(float)", {K, 1, 5}).out(W + 1, "void b(bool)", W);
  s.call(W, R, "float randAF()", {K, 1}).out(W + 1, "void f(float)", W);
  s.call(W, R, "void Delete(Zem.Util.Random)", {1});
  s.ret();
  const std::string name = function("draw", s);
  build();
  ASSERT_TRUE(run(name));

  // A default-constructed Random is expected to produce the same sequence as a generator from New.
  Random expected;
  const Probe& p = Probe::get();
  ASSERT_EQ(p.ints.size(), 4u);
  EXPECT_EQ(p.ints[0], 0);
  ASSERT_EQ(p.floats.size(), 2u);
  EXPECT_EQ(p.floats[0], expected.rand(6) == 0 ? expected.randNF() : -1.0f);
  // The probe stores signed ints, so w is compared as unsigned.
  EXPECT_EQ(static_cast<std::uint32_t>(p.ints[1]), 458299110u) << "w is the second output";
  expected.randSeed(Random::Seed::Default());
  EXPECT_EQ(p.ints[2], expected.rand(6));
  EXPECT_EQ(p.ints[3], expected.rand(-3, 3));
  EXPECT_EQ(p.bools, std::vector<bool>{false});
  EXPECT_EQ(p.floats[1], expected.randAF()) << "randBool(0) draws nothing";
}

TEST_F(ZemUtilScriptTest, DeleteFreesOnlyGeneratorsThatNewMade) {
  // "void drop(object)": Delete, then draw from the same handle.
  Script s = script();
  // Register 0 is the host's generator; Delete runs on it and the script then draws from it.
  s.call(W, R, "void Delete(Zem.Util.Random)", {0});
  s.loadInt(2, 1000).call(W, R, "int rand(int)", {K, 0, 2}).out(W + 1, "void i(int)", W);
  // Delete on a null handle is expected to pass without a report.
  s.loadNull(1).call(W, R, "void Delete(Zem.Util.Random)", {1});
  s.ret();
  const std::string name = define("void drop(object)", s.code, 32, talatest::kExport);
  build();
  auto hostOwned = std::make_unique<Random>();
  start(name);
  runner->pushPointer(hostOwned.get());
  runner->run();
  EXPECT_TRUE(runner->isFinished());
  EXPECT_TRUE(reportTexts().empty());
  Random expected;
  // One draw matching a fresh generator shows the host's object kept its state after Delete.
  EXPECT_EQ(Probe::get().ints, std::vector<std::int32_t>{expected.rand(1000)});
  EXPECT_EQ(hostOwned->randSeed().w, expected.randSeed().w) << "the host's generator is still there";
}

TEST_F(ZemUtilScriptTest, CallsOnNullHandlesStopTheRunnerWithTheMemberNamed) {
  struct Case {
    const char* cls;
    const char* declaration;
    std::initializer_list<std::uint8_t> slots;
    const char* message;
  };
  const Case cases[] = {
      {R, "int rand(int)", {K, 1, 2}, "Zem.Util.Random.rand(int): Null object"},
      {R, "const Zem.Util.Random.Seed randSeed(const ref Zem.Util.Random.Seed)", {3, 1, 3},
       "Zem.Util.Random.randSeed(const ref Zem.Util.Random.Seed): Null object"},
      {"Zem.Util.ShortWString", "wstring readPtr()const", {K, 1}, "Zem.Util.ShortWString.readPtr()const: Null object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.declaration);
    // Each case rebuilds the fixture, so exactly one report is expected per case.
    restart();
    Script s = script();
    // Register 1 is the null handle, register 2 the int argument and register 3 the Seed storage
    // the randSeed case uses.
    s.loadNull(1).loadInt(2, 6).alloc(3, Seed);
    s.call(W, c.cls, c.declaration, c.slots);
    // This out call only runs if the failed call did not stop the runner.
    s.loadInt(4, 1).out(W, "void i(int)", 4);
    s.ret();
    const std::string name = function("misuse", s);
    build();
    EXPECT_FALSE(run(name));
    ASSERT_EQ(reportTexts(), std::vector<std::string>{c.message});
    EXPECT_EQ(vmtest::events().front().level, 1u);
    EXPECT_TRUE(Probe::get().ints.empty()) << "the runner stops at the call";
  }
}

TEST_F(ZemUtilScriptTest, ShortWStringReadsItsHandleAsText) {
  Script s = script();
  // readPtr hands back the handle's address, and the probe records it as an object pointer.
  s.call(W, "Zem.Util.ShortWString", "wstring readPtr()const", {K, 0}).out(W + 1, "void p(object)", W);
  s.ret();
  const std::string name = define("void read(object)", s.code, 32, talatest::kExport);
  build();
  const char16_t text[] = u"abc";
  start(name);
  runner->pushPointer(text);
  runner->run();
  EXPECT_EQ(Probe::get().pointers, std::vector<const void*>{text});
}

TEST_F(ZemUtilScriptTest, FrameCounterCountsToItsTotal) {
  constexpr const char* C = "Zem.Util.FrameCounter";
  Script s = script();
  // Total 10, advance 4: frame 4 and rest 6. Advancing 100 more ends it with frame at 10; after
  // reset the frame is 0 and the total stays 10.
  s.alloc(1, C).loadInt(2, 10).call(W, C, "void this(int)", {1, 2});
  s.loadInt(2, 4).call(W, C, "void advance(int)", {1, 2});
  s.call(W, C, "int frame()const", {K, 1}).out(W + 1, "void i(int)", W);
  s.call(W, C, "int restFrame()const", {K, 1}).out(W + 1, "void i(int)", W);
  s.call(W, C, "float rateFrame()const", {K, 1}).out(W + 1, "void f(float)", W);
  s.call(W, C, "float invRateFrame()const", {K, 1}).out(W + 1, "void f(float)", W);
  s.loadInt(2, 100).call(W, C, "void advance(int)", {1, 2});
  s.call(W, C, "bool isEnd()const", {K, 1}).out(W + 1, "void b(bool)", W);
  s.call(W, C, "int frame()const", {K, 1}).out(W + 1, "void i(int)", W);
  s.call(W, C, "void reset()", {1});
  s.call(W, C, "int frame()const", {K, 1}).out(W + 1, "void i(int)", W);
  s.call(W, C, "int totalFrame()const", {K, 1}).out(W + 1, "void i(int)", W);
  s.ret();
  const std::string name = function("count", s);
  build();
  ASSERT_TRUE(run(name));
  const Probe& p = Probe::get();
  EXPECT_EQ(p.ints, (std::vector<std::int32_t>{4, 6, 10, 0, 10}));
  // A native counter in the same state gives the exact rate floats to compare with.
  zem::util::FrameCounter c(10);
  c.advance(4);
  EXPECT_EQ(p.floats, (std::vector<float>{c.rateFrame(), c.invRateFrame()}));
  EXPECT_EQ(p.bools, std::vector<bool>{true});
}

}  // namespace
