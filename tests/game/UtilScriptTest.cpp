// Scripts that use "Util": tenfold decimals and a frame timer that a script updates frame by frame.
#include <gtest/gtest.h>

#include "BindScriptFixture.h"
#include "util/Decimal.h"

namespace {

using gametest::Probe;
using gametest::Script;
// K goes in a call's first slot whenever the result is then read from register W by the chained
// out call.
constexpr std::uint8_t K = Script::kKeep;
// Call window base; the locals this file uses (registers 1 to 5) stay below it.
constexpr std::uint8_t W = 20;
constexpr const char* D = "Util.Decimal";
constexpr const char* T = "Util.FrameTimer";

class UtilScriptTest : public gametest::BindScriptTest {};

TEST_F(UtilScriptTest, DecimalArithmetic) {
  Script s = script();
  // Registers 1 to 3 get Decimal storage, and register 4 is reused for each float or int argument.
  s.alloc(1, D).alloc(2, D).alloc(3, D);
  s.loadFloat(4, 1.5f).call(W, D, "void this(float)", {1, 4});
  // Register 2 is copy-constructed from register 1 and then multiplied by it in place, so it holds
  // 1.5 times 1.5.
  s.call(W, D, "void this(const ref Util.Decimal)", {2, 1});
  s.call(W, D, "void mul(const ref Util.Decimal)", {2, 1});
  s.call(W, D, "int tenfoldValue()const", {K, 2}).out(W + 1, "void i(int)", W);
  // opDiv writes its result into register 3, taking register 1 as this and register 4 (3) as the
  // divisor.
  s.loadInt(4, 3).call(W, D, "const Util.Decimal opDiv(int)const", {3, 1, 4});
  s.call(W, D, "int tenfoldValue()const", {K, 3}).out(W + 1, "void i(int)", W);
  // set overwrites register 3, so integerPart reads -1 from it.
  s.loadFloat(4, -1.99f).call(W, D, "void set(float)", {3, 4});
  s.call(W, D, "int integerPart()const", {K, 3}).out(W + 1, "void i(int)", W);
  // Register 3 is both operand and destination: it becomes register 1 minus its own -1.99 value.
  s.call(W, D, "const Util.Decimal opSub(const ref Util.Decimal)const", {3, 1, 3});
  s.call(W, D, "float get()const", {K, 3}).out(W + 1, "void f(float)", W);
  // opCmp of 1.5 against 1.55 supplies the fourth int, expected 0, and opEquals against 2 supplies
  // the only bool.
  s.loadFloat(4, 1.55f).call(W, D, "int opCmp(float)const", {K, 1, 4}).out(W + 1, "void i(int)", W);
  s.loadInt(4, 2).call(W, D, "bool opEquals(int)const", {K, 1, 4}).out(W + 1, "void b(bool)", W);
  s.ret();
  const std::string name = function("decimals", s);
  build();
  ASSERT_TRUE(run(name));
  const Probe& p = Probe::get();
  // 1.5 * 1.5 rounds to 2.3; 1.5 / 3 goes through the reciprocal; -1.99 truncates to -1.9.
  EXPECT_EQ(p.ints, (std::vector<std::int32_t>{23, 5, -1, 0}));
  // The expected float is built with the native Decimal, so any rounding matches and an exact
  // comparison holds.
  EXPECT_EQ(p.floats, std::vector<float>{(util::Decimal(1.5f) - util::Decimal(-1.99f)).get()});
  EXPECT_EQ(p.bools, std::vector<bool>{false});
}

TEST_F(UtilScriptTest, FrameTimerFiresOnItsUpdateAcrossFrames) {
  // The timer lives in the runner's storage; each frame the script updates it, reports, and waits.
  Script s = script();
  auto loop = s.code.label();
  // The timer sits in register 1 and is started with 7 and false before the loop label's body
  // runs.
  s.alloc(1, T).loadInt(2, 7).loadBool(3, false).call(W, T, "void start(uint,bool)", {1, 2, 3});
  // Register 5 holds the operand that kOpWait reads on every pass.
  s.loadInt(5, 1);
  s.code.bind(loop);
  s.call(W, T, "void update()", {1});
  s.call(W, T, "bool onTimeJust()const", {K, 1}).out(W + 1, "void b(bool)", W);
  s.call(W, T, "bool isActive()const", {K, 1}).out(W + 1, "void b(bool)", W);
  s.call(W, T, "uint getPastTime()const", {K, 1}).out(W + 1, "void i(int)", W);
  // Wait, then jump back to the update, so the script never returns and each runner->run() covers
  // one frame.
  s.code.op(talavm::kOpWait, 5).jump(talavm::kOpJump, 0, loop);
  const std::string name = function("timer", s);
  build();
  start(name);
  std::vector<bool> fired, active;
  for (int frame = 0; frame < 6; ++frame) {
    // The probe is cleared before every frame, so each frame records exactly its own two bools and
    // one int.
    Probe::get() = {};
    runner->run();
    // The loop never ends, so the runner must still be unfinished after every frame.
    ASSERT_FALSE(runner->isFinished());
    ASSERT_EQ(Probe::get().bools.size(), 2u) << "frame " << frame;
    fired.push_back(Probe::get().bools[0]);
    active.push_back(Probe::get().bools[1]);
  }
  EXPECT_TRUE(reportTexts().empty());
  // 7 frames round up to a period of 8: fired on the 4th update, stopped on the 5th.
  EXPECT_EQ(fired, (std::vector<bool>{false, false, false, true, false, false}));
  EXPECT_EQ(active, (std::vector<bool>{true, true, true, true, false, false}));
  // Only the sixth frame's getPastTime survives the per-frame reset; it is still 8 after the timer
  // stopped.
  EXPECT_EQ(Probe::get().ints, std::vector<std::int32_t>{8});
}

}  // namespace
