// Calls made by script code: script to script, natives through each adapter kind, virtual calls;
// suspension across frames, and runs ended by natives and by reports.
#include <gtest/gtest.h>

#include <string>

#include "ScriptVmFixture.h"
#include "talavm/ReportError.h"
#include "talavm/VMCallContext.h"
#include "talavm/VMInvoke.h"
#include "talavm/VMObjectHeader.h"
#include "talavm/VMObjectType.h"

namespace {

using talatest::CodeBuilder;
using namespace talavm;

// Function flags for define: kResult for functions whose r0 the tests read as the result,
// kNoResult for the others.
constexpr uint8_t kResult = talatest::kExport | talatest::kHasResult;
constexpr uint8_t kNoResult = talatest::kExport;

// Returned by value from pos. Through the struct-result adapter it lands at an address the caller
// supplies.
struct Vec {
  float x, y;
};

// A native class bound through the invoke adapters. Its virtual kind lets the tests see whether a
// call reaches an override.
class Counter {
 public:
  virtual ~Counter() = default;
  int add(int a, int b) { return total += a + b; }
  Vec pos() const { return {1.5f, -2.0f}; }
  void set(int value, float scale) { total = static_cast<int>(static_cast<float>(value) * scale); }
  virtual int kind() const { return 1; }
  // "int sum(register)": reads its own slots, stores its own result.
  void sum(VMCallContext* context) { storeInt(context->resultSlot(), total + context->argInt(2)); }

  int total = 0;
};

// Overrides kind to return 2, so a call through a Counter* that answers 2 shows virtual dispatch.
class Special : public Counter {
 public:
  int kind() const override { return 2; }
};

int twice(int value) {
  return value * 2;
}
// note stores a * 100 + b, so note(4, 5) leaves 405.
int lastNoted = 0;
void note(int a, int b) {
  lastNoted = a * 100 + b;
}

class InterpCall : public vmtest::ScriptVmTest {
 protected:
  // A native static of "N.Util" with a thunk that runs `body` (tests use captureless lambdas).
  uint16_t native(const char* declaration, VMNativeFunc thunk) {
    core->registerFunction("N.Util", declaration, thunk);
    return static_cast<uint16_t>(module.importFunction("N.Util", declaration));
  }
  // Imports a function of the test's own class, so one defined function can call another.
  uint16_t self(const std::string& declaration) {
    return static_cast<uint16_t>(module.importFunction(kClass, declaration));
  }
  uint64_t slot0() const { return runner->stackSlot(0)->bits; }
};

TEST_F(InterpCall, ScriptCallsNestAndReturnThroughFrames) {
  // int fib(int n): n < 2 ? n : fib(n - 1) + fib(n - 2); r3 and r5 are the callee windows.
  CodeBuilder fib;
  auto recurse = fib.label();
  const uint16_t fibSlot = self("int fib(int)");
  fib.op(kOpLtInt, 2, 1, pool.kInt(2))
      .jump(kOpJumpIfNot, 2, recurse)
      .op(kOpMove, 0, 1)
      .ret()
      .bind(recurse)
      .op(kOpSubInt, 4, 1, pool.kInt(1))
      .opBx(kOpCall, 3, fibSlot)
      .op(kOpSubInt, 6, 1, pool.kInt(2))
      .opBx(kOpCall, 5, fibSlot)
      .op(kOpAddInt, 0, 3, 5)
      .ret();
  const std::string name = define("int fib(int)", fib, 7);
  build(256);
  for (const auto& [n, expected] : {std::pair{0, 0}, {1, 1}, {2, 1}, {10, 55}, {20, 6765}}) {
    // The int result is compared on its low 32 bits. fib(20) = 6765 also checks that nesting depth
    // returns through every frame.
    EXPECT_EQ(call(name, {static_cast<uint64_t>(n)}) & 0xFFFFFFFF, static_cast<uint64_t>(expected))
        << n << listing();
    EXPECT_TRUE(runner->isFinished());
  }
}

TEST_F(InterpCall, NativesThroughEachAdapterKind) {
  // The payload is the size of the C++ object whose address the script passes as `this`.
  core->registerClass("N.Counter", sizeof(Counter), 0);
  core->registerMethod("N.Counter", "int add(int,int)",
                       [](VMCallContext* c) { invokeMethod(&Counter::add, c); });
  core->registerMethod("N.Counter", "N.Vec pos()", [](VMCallContext* c) { invokeMethod(&Counter::pos, c); });
  core->registerMethod("N.Counter", "void set(int,float)",
                       [](VMCallContext* c) { invokeMethod(&Counter::set, c); });
  core->registerMethod("N.Counter", "int kind()", [](VMCallContext* c) { invokeMethod(&Counter::kind, c); });
  core->registerMethod("N.Counter", "int sum(register)",
                       [](VMCallContext* c) { invokeMethodWithContext(&Counter::sum, c, true); });
  // These imports are narrowed to 8 bits to fit Case::slot.
  const auto add = static_cast<uint8_t>(module.importFunction("N.Counter", "int add(int,int)"));
  const auto pos = static_cast<uint8_t>(module.importFunction("N.Counter", "N.Vec pos()"));
  const auto set = static_cast<uint8_t>(module.importFunction("N.Counter", "void set(int,float)"));
  const auto kind = static_cast<uint8_t>(module.importFunction("N.Counter", "int kind()"));
  const auto sum = static_cast<uint8_t>(module.importFunction("N.Counter", "int sum(register)"));
  const auto twiceSlot =
      static_cast<uint8_t>(native("int twice(int)", [](VMCallContext* c) { invokeFunction(&twice, c); }));
  const auto noteSlot =
      static_cast<uint8_t>(native("void note(int,int)", [](VMCallContext* c) { invokeFunction(&note, c); }));

  // Every function takes (object, a, b) in r1..r3 and builds the callee's window from r4 on, as the
  // compiler does, with the op given.
  struct Case {
    const char* name;
    VMOpcode op;
    uint8_t slot;
    std::vector<std::pair<uint8_t, uint8_t>> window;  // (window register, source register)
    uint64_t expected;                                // r0 afterwards, low 32 bits
  };
  // With total = 10, the first case computes 10 + 3 + 4 = 17.
  Special object;
  object.total = 10;
  Vec storage{0, 0};
  const Case cases[] = {
      {"member with result", kOpCallNative, add, {{5, 1}, {6, 2}, {7, 3}}, 10 + 3 + 4},
      {"struct result", kOpCallNative2, pos, {{4, 3}, {5, 1}}, 0},
      {"member without result", kOpCallNative3, set, {{4, 1}, {5, 2}, {6, 3}}, 0},
      {"virtual member", kOpCallNative, kind, {{5, 1}}, 2},
      {"member with context", kOpCallNative, sum, {{5, 1}, {6, 2}}, 0},
      {"static with result", kOpCallNative, twiceSlot, {{5, 2}}, 6},
      {"static without result", kOpCallNative, noteSlot, {{4, 2}, {5, 3}}, 0},
  };
  std::vector<std::string> names;
  for (size_t i = 0; i < std::size(cases); ++i) {
    CodeBuilder code;
    for (auto [to, from] : cases[i].window) code.op(kOpMove, to, from);
    // After the call, whatever r4 holds is moved to r0 and returned. Each function gets 8
    // registers, r0 to r7.
    code.opBx(cases[i].op, 4, cases[i].slot).op(kOpMove, 0, 4).ret();
    names.push_back(define("int c" + std::to_string(i) + "(object,int,int)", code, 8));
  }
  build();
  // The address of the Counter base subobject, which the member adapters receive as `this`.
  const auto self = reinterpret_cast<uintptr_t>(static_cast<Counter*>(&object));
  auto run = [&](size_t i, uint64_t a, uint64_t b) { return call(names[i], {self, a, b}) & 0xFFFFFFFF; };

  EXPECT_EQ(run(0, 3, 4), 17u);
  EXPECT_EQ(object.total, 17);
  // b carries the address of storage, which the struct-result case places in r4 for pos to fill.
  run(1, 0, reinterpret_cast<uintptr_t>(&storage));
  EXPECT_EQ(storage.x, 1.5f);
  EXPECT_EQ(storage.y, -2.0f);
  // The float travels as its bit pattern: set(7, 2.5f) gives 17.5, truncated to 17.
  run(2, 7, std::bit_cast<uint32_t>(2.5f));
  EXPECT_EQ(object.total, 17);
  EXPECT_EQ(run(3, 0, 0), 2u) << "the override of the object's own class";
  object.total = 40;
  // sum adds r6, which holds a = 2, to total 40, giving 42.
  EXPECT_EQ(run(4, 2, 0), 42u);
  // twice reads r5, which was copied from r2 (a = 3), giving 6.
  EXPECT_EQ(run(5, 3, 0), 6u);
  run(6, 4, 5);
  EXPECT_EQ(lastNoted, 405);
}

// Base, Other and Derived: Derived's bases are (Other, Base), so its function array is Other's group
// (one function) followed by Base's group (two).
class InterpVirtual : public InterpCall {
 protected:
  // The header sits directly before the payload word; scripts receive the payload's address, and
  // the header carries the type.
  struct Object {
    VMObjectHeader header;
    uint64_t payload = 0;
  };

  void SetUp() override {
    // Builds a function that returns `value` by adding zero to a constant.
    auto returns = [&](int value) {
      CodeBuilder code;
      code.op(kOpAddInt, 0, pool.kInt(value), pool.kInt(0)).ret();
      return code;
    };
    auto& base = module.addClass("T.Base");
    base.function("int f()", kResult, returns(1).code(), 2)
        .function("int g()", kResult, returns(2).code(), 2);
    module.addClass("T.Other").function("int h()", kResult, returns(3).code(), 2);
    const uint32_t otherImport = module.importName("T.Other");
    const uint32_t baseImport = module.importName("T.Base");
    // Bases are listed Other first and Base second. Of Derived's functions, h comes first and f, g
    // after it.
    module.addClass("T.Derived")
        .base(otherImport)
        .base(baseImport)
        .function("int h()", kResult, returns(30).code(), 2)
        .function("int f()", kResult, returns(10).code(), 2)
        .function("int g()", kResult, returns(20).code(), 2);
    // names gets Base selector 0, Base selector 1, Other selector 0, Other selector 1, in that
    // order.
    for (uint32_t type : {baseImport, otherImport}) {
      for (uint32_t selector : {0u, 1u}) {
        // r0 = r1.<selector>() through `type`: window at r2, `this` in r3.
        CodeBuilder code;
        code.op(kOpMove, 3, 1)
            .opBx(kOpLoadType, 4, static_cast<uint16_t>(type))
            .op(kOpCallVirtual, 2, 4, static_cast<uint8_t>(selector << 1 | 1))
            .op(kOpMove, 0, 2)
            .ret();
        names.push_back(define("int v" + std::to_string(names.size()) + "(object)", code, 5));
      }
    }
    build();
    // A hand-made header marks the object in use and points at Derived's type.
    derived.header = {kObjectInUse, reinterpret_cast<uintptr_t>(core->findTypeByName("T.Derived"))};
  }

  std::vector<std::string> names;  // through Base: selectors 0 and 1; through Other: 0 and 1
  Object derived;
};

TEST_F(InterpVirtual, SelectorPicksTheGroupOfTheNamedBase) {
  const uint64_t object = reinterpret_cast<uintptr_t>(&derived.payload);
  // Through Base, selector 0 reaches Derived's f (10) and selector 1 its g (20). Through Other,
  // selector 0 reaches h (30).
  EXPECT_EQ(call(names[0], {object}) & 0xFFFFFFFF, 10u) << listing();
  EXPECT_EQ(call(names[1], {object}) & 0xFFFFFFFF, 20u);
  EXPECT_EQ(call(names[2], {object}) & 0xFFFFFFFF, 30u);
  EXPECT_TRUE(reportTexts().empty());
}

TEST_F(InterpVirtual, NullThisAndMissingFunctionsAreReported) {
  // A null `this` stops the runner with a report naming the selector and the base.
  call(names[0], {0});
  EXPECT_TRUE(runner->isStopped());
  ASSERT_EQ(reportTexts().size(), 1u);
  EXPECT_EQ(reportTexts()[0], "Virtual call on null object: function 0 of 'T.Base'");

  // An Other has no Base among its bases.
  Object other{{kObjectInUse, reinterpret_cast<uintptr_t>(core->findTypeByName("T.Other"))}};
  // A new runner is needed because the first one stays stopped.
  runner = std::make_unique<VMRunner>(core.get(), 64);
  call(names[0], {reinterpret_cast<uintptr_t>(&other.payload)});
  EXPECT_TRUE(runner->isStopped());
  EXPECT_EQ(reportTexts().back(), "Virtual call: 'T.Other' has no function 0 of 'T.Base'");
}

TEST_F(InterpCall, WaitResumesAfterTheRightNumberOfRunsAcrossFrames) {
  // outer() = middle() + 100, middle() = inner() + 10, inner() waits r1 frames, then returns 1.
  const uint16_t middleSlot = self("int middle(int)");
  const uint16_t innerSlot = self("int inner(int)");
  CodeBuilder inner;
  // inner waits the number of frames in r1, then returns 1. middle adds 10 and outer adds 100, so
  // the result is 111.
  inner.op(kOpWait, 1).op(kOpAddInt, 0, pool.kInt(1), pool.kInt(0)).ret();
  CodeBuilder middle;
  middle.op(kOpMove, 3, 1).opBx(kOpCall, 2, innerSlot).op(kOpAddInt, 0, 2, pool.kInt(10)).ret();
  CodeBuilder outer;
  outer.op(kOpMove, 3, 1).opBx(kOpCall, 2, middleSlot).op(kOpAddInt, 0, 2, pool.kInt(100)).ret();
  define("int inner(int)", inner, 2);
  define("int middle(int)", middle, 4);
  const std::string name = define("int outer(int)", outer, 4);
  build();

  const struct {
    uint32_t step;
    int32_t wait;
    int runs;  // the run in which the call returns
  } cases[] = {{2, 3, 3}, {1, 3, 4}, {2, 1, 2}, {2, 2, 2}, {2, 60, 31}, {1, 0, 1}, {1, -5, 1}};
  for (const auto& c : cases) {
    // The frame step is changed between cases, and start re-enters outer on the same runner.
    settings.setFrameStep(c.step);
    start(name, {static_cast<uint32_t>(c.wait)});
    int run = 0;
    // The cap of 100 ends the loop if the runner never finishes.
    while (!runner->isFinished() && run < 100) {
      runner->run();
      ++run;
    }
    EXPECT_EQ(run, c.runs) << "step " << c.step << " wait " << c.wait;
    EXPECT_EQ(runner->result() & 0xFFFFFFFF, 111u);
  }
}

TEST_F(InterpCall, ALevelOneReportFromANativeStopsTheRunnerForGood) {
  const uint16_t fail = native("void fail()", [](VMCallContext* c) {
    reportError(kMessageError, "native failed", c->messageContext());
  });
  CodeBuilder code;
  // r0 is incremented once before the failing native, from 5 to 6, and again after it.
  code.op(kOpIncInt, 0).opBx(kOpCallNative, 1, fail).op(kOpIncInt, 0).ret();
  const std::string name = define("void f(int)", code, 2, kNoResult);
  build();

  call(name, {5});
  EXPECT_EQ(slot0(), 6u) << "the instruction after the call did not run";
  EXPECT_TRUE(runner->isStopped());
  EXPECT_FALSE(runner->isFinished());
  // The stopped frame still points at the native call.
  EXPECT_EQ(runner->liveFrame().pc[0], kOpCallNative) << "pc stays on the call";
  // Running a stopped runner again executes nothing.
  runner->run();
  EXPECT_EQ(slot0(), 6u);
  call(name, {5});
  // A new entry on the stopped runner does not run either: r0 keeps the argument 5.
  EXPECT_EQ(slot0(), 5u) << "a new entry does not run either";
}

TEST_F(InterpCall, ReportsOfTheLoopItselfEndTheRunAtOnce) {
  auto& empty = module.addClass("T.Empty", talatest::kEnum);
  (void)empty;
  // Two entries share the value 2. The enum-name op on 2 answers "green", the first of them.
  module.addClass("T.Color", talatest::kEnum).entry("red", 1).entry("green", 2).entry("lime", 2);
  const auto color = static_cast<uint16_t>(module.importName("T.Color"));
  const auto none = static_cast<uint16_t>(module.importName("T.Empty"));
  CodeBuilder name;
  name.opBx(kOpEnumName, 0, color).ret();
  CodeBuilder missing;
  // T.Empty has no entry list, so the enum-name op reports and ends the run before r1 is
  // incremented.
  missing.opBx(kOpEnumName, 0, none).op(kOpIncInt, 1).ret();
  const std::string nameOf = define("void n(int)", name, 1, kNoResult);
  const std::string missingOf = define("void m(int,int)", missing, 2, kNoResult);
  build();

  EXPECT_STREQ(reinterpret_cast<const char*>(call(nameOf, {2})), "green");
  // A value with no entry gives a null name.
  EXPECT_EQ(call(nameOf, {7}), 0u);
  call(missingOf, {1, 5});
  EXPECT_EQ(runner->stackSlot(1)->bits, 5u) << "nothing ran after the report";
  EXPECT_TRUE(runner->isStopped());
  EXPECT_EQ(reportTexts().back(), "'T.Empty' don't have VMEnumList. Need export.");
}

TEST_F(InterpCall, ANativeThatResetsOrRerunsItsRunnerEndsTheRun) {
  // reset is refused with a notice, and the native call ends the run as finished.
  const uint16_t reset = native("void reset()", [](VMCallContext* c) { c->runner()->reset(); });
  // A nested run is refused, and the run that called it stops.
  const uint16_t rerun = native("void rerun()", [](VMCallContext* c) { c->runner()->run(); });
  CodeBuilder resets;
  resets.op(kOpIncInt, 0).opBx(kOpCallNative, 1, reset).op(kOpIncInt, 0).ret();
  CodeBuilder reruns;
  reruns.op(kOpIncInt, 0).opBx(kOpCallNative, 1, rerun).op(kOpIncInt, 0).ret();
  const std::string resetName = define("void a(int)", resets, 2, kNoResult);
  const std::string rerunName = define("void b(int)", reruns, 2, kNoResult);
  build();

  call(resetName, {5});
  EXPECT_EQ(slot0(), 6u);
  EXPECT_TRUE(runner->isFinished());
  EXPECT_FALSE(runner->isStopped()) << "a reset reports a notice only";
  EXPECT_EQ(reportTexts(), std::vector<std::string>{"You cannot reset executing runner!"});

  call(rerunName, {5});
  EXPECT_EQ(slot0(), 6u) << "the inner run was refused, the outer one stopped";
  EXPECT_TRUE(runner->isStopped());
  EXPECT_EQ(reportTexts().back(), "You cannot run executing runner!");
}

// A native that sets a new entry point on its own running runner drops the call in progress with
// notices (level 0), its own and the reset's; the new entry waits for the next run.
TEST_F(InterpCall, ANativeThatSetsAnEntryPointOnItsRunnerDropsTheCall) {
  const uint16_t again = native("void again()", [](VMCallContext* c) {
    // A new entry is set from inside the running call, and its argument 40 is pushed for it.
    EXPECT_TRUE(c->runner()->setEntryPointRequired("T.Script.target(int)"));
    c->runner()->pushWord(40);
  });
  CodeBuilder caller;
  caller.op(kOpIncInt, 0).opBx(kOpCallNative, 1, again).op(kOpIncInt, 0).ret();
  CodeBuilder target;
  // target increments its argument twice, so the next run leaves 42 in r0.
  target.op(kOpIncInt, 0).op(kOpIncInt, 0).ret();
  const std::string callerName = define("void a(int)", caller, 2, kNoResult);
  define("void target(int)", target, 1, kNoResult);
  build();

  call(callerName, {5});
  EXPECT_EQ(reportTexts(), (std::vector<std::string>{"Double setEntryPoint!!", "You cannot reset executing runner!"}));
  // Both reports are notices, so the runner is not stopped.
  for (const vmtest::Event& e : vmtest::events()) EXPECT_EQ(e.level, talavm::kMessageNotice) << e.text;
  EXPECT_FALSE(runner->isStopped()) << "a notice only";
  EXPECT_TRUE(runner->hasPendingEntry());
  runner->run();
  EXPECT_EQ(slot0(), 42u) << "the new entry ran with its own argument";
  EXPECT_TRUE(runner->isFinished());
}

TEST_F(InterpCall, UpperAreaAndNativeWindowsStayInsideTheRegisters) {
  // 8 * 40 bytes, which is 40 registers of upper area.
  core->registerStruct("N.Big", 8 * 40);
  const auto big = static_cast<uint16_t>(module.importName("N.Big"));
  const uint16_t touch = native("void touch()", [](VMCallContext* c) { c->reg(0)->bits = 1; });
  CodeBuilder alloc;
  // Zeroes N.Big's size of upper area into r1, increments r0, then releases the area.
  alloc.opBx(kOpAllocUpperZeroed, 1, big).op(kOpIncInt, 0).opBx(kOpReleaseUpper, 0, big).ret();
  CodeBuilder window;
  // The native's window starts at r44, so it fits only in a runner with more than 44 registers.
  window.opBx(kOpCallNative, 44, touch).op(kOpIncInt, 0).ret();
  const std::string allocName = define("void a(int,int)", alloc, 2, kNoResult);
  const std::string windowName = define("void w(int)", window, 2, kNoResult);
  build(48);

  call(allocName, {5, 0});
  // With 48 registers and a frame of 2, 46 are free and 40 fit.
  EXPECT_EQ(slot0(), 6u) << "40 of 46 free registers";
  call(allocName, {5, 0});
  EXPECT_EQ(slot0(), 6u) << "released again";
  runner = std::make_unique<VMRunner>(core.get(), 40);
  call(allocName, {5, 0});
  // A 40-register runner leaves 38 free above the frame, so the allocation is refused and the
  // runner is stopped.
  EXPECT_EQ(slot0(), 5u) << "40 registers do not fit above a frame of 2";
  EXPECT_TRUE(runner->isStopped());

  runner = std::make_unique<VMRunner>(core.get(), 48);
  call(windowName, {5});
  EXPECT_EQ(slot0(), 6u) << "a window inside the registers";
  runner = std::make_unique<VMRunner>(core.get(), 40);
  call(windowName, {5});
  EXPECT_EQ(slot0(), 5u) << "a window past the last register is not called";
  EXPECT_TRUE(runner->isStopped());
}

TEST_F(InterpCall, AFailedTypeSizeIsReportedAndNeverUsed) {
  native("void nothing()", [](VMCallContext*) {});  // makes "N.Util" a holder of statics: no size
  const auto holder = static_cast<uint16_t>(module.importName("N.Util"));
  const struct {
    const char* name;
    talavm::VMOpcode op;
  } cases[] = {{"size of", kOpSizeOf}, {"upper area", kOpAllocUpperZeroed}, {"zeroing", kOpZeroSized}};
  std::vector<std::string> names;
  for (const auto& c : cases) {
    CodeBuilder code;
    code.opBx(c.op, 1, holder).op(kOpIncInt, 0).ret();
    names.push_back(define("void c" + std::to_string(names.size()) + "(int,int)", code, 2, kNoResult));
  }
  build();
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Each case gets a new runner, because a stopped runner stays stopped.
    runner = std::make_unique<VMRunner>(core.get(), 64);
    vmtest::events().clear();
    call(names[i], {5, 0});
    EXPECT_EQ(slot0(), 5u) << cases[i].name;
    // r1 was never written and r0 never incremented: the failed size was not used.
    EXPECT_EQ(runner->stackSlot(1)->bits, 0u) << cases[i].name;
    EXPECT_TRUE(runner->isStopped()) << cases[i].name;
    EXPECT_EQ(reportTexts(), std::vector<std::string>{"VMCore::sizeOf(\"N.Util\") failed."}) << cases[i].name;
  }
}

}  // namespace
