// "Tala.Fiber" driven by script code: a bound object's proc() run as a coroutine one step per
// resume(), across waits in nested frames; instances made by the fiber; reset; failed construction;
// and what the collector does with a fiber, its runner and its object.
#include <gtest/gtest.h>

#include <string>

#include "LibraryScriptFixture.h"
#include "talavm/VMFiber.h"

namespace {

using talatest::CodeBuilder;
using namespace talavm;

// Builds script classes whose proc() and constructors change a steps field, and forwards to
// Tala.Fiber members so each test can create fibers, resume them and reset them.
class FiberTest : public vmtest::LibraryScriptTest {
 protected:
  void SetUp() override {
    // Member index of T.Walker.steps. add() uses it whenever no other field is given.
    steps = static_cast<uint8_t>(module.importName("T.Walker.steps"));
    // T.Walker: this() sets steps to 100; proc() adds 1, waits a frame, adds 1.
    module.addClass("T.Walker")
        .field("steps", "int")
        .function("void this()", talatest::kExport,
                  CodeBuilder()
                      .op(kOpAddInt, 1, pool.kInt(100), pool.kInt(0))
                      .op(kOpStore32Member, 0, 1, steps)
                      .ret()
                      .code(),
                  2)
        .function("void proc()", talatest::kExport, add(add(CodeBuilder(), 1).op(kOpWait, 2), 1).ret().code(),
                  3);
    // T.Deep: proc() adds 1, calls inner(), adds 1000; inner() adds 10, waits a frame, adds 10.
    const auto deepSteps = static_cast<uint8_t>(module.importName("T.Deep.steps"));
    // proc() copies `this` from r0 into r3 and calls inner() on it. inner()'s wait therefore
    // suspends a nested frame under proc().
    const auto inner = static_cast<uint16_t>(module.importFunction("T.Deep", "void inner()"));
    module.addClass("T.Deep")
        .field("steps", "int")
        .function(
            "void proc()", talatest::kExport,
            add(add(CodeBuilder(), 1, deepSteps).op(kOpMove, 3, 0).opBx(kOpCall, 3, inner), 1000, deepSteps)
                .ret()
                .code(),
            4)
        .function("void inner()", talatest::kExport,
                  add(add(CodeBuilder(), 10, deepSteps).op(kOpWait, 2), 10, deepSteps).ret().code(), 3);
    // T.Slow: this() sets steps to 1, waits, sets 2; proc() adds 10.
    const auto slowSteps = static_cast<uint8_t>(module.importName("T.Slow.steps"));
    // Its constructor waits between the two adds. This shows what a fiber does with a constructor
    // that does not finish at once.
    module.addClass("T.Slow")
        .field("steps", "int")
        .function("void this()", talatest::kExport,
                  add(add(CodeBuilder(), 1, slowSteps).op(kOpWait, 2), 1, slowSteps).ret().code(), 3)
        .function("void proc()", talatest::kExport, add(CodeBuilder(), 10, slowSteps).ret().code(), 3);
    // No proc(), so building a fiber over T.NoProc fails.
    module.addClass("T.NoProc").field("steps", "int");

    newWalker = define("object newWalker()", CodeBuilder().opBx(kOpNew, 0, importOf("T.Walker")).ret(), 1);
    // resume() returns false while the proc is suspended. It returns true once the proc has
    // returned, or when nothing is left to run.
    resume = forward("bool resume(object)", true, kFiber, "bool resume()", {none(), param(0)});
    reset = forward("void reset(object)", false, kFiber, "void reset()", {param(0)});
    // Four accessors on the fiber, each expected to return the bound object. The test of Generic()
    // compares each one with it.
    for (const char* member : {"register __proxyObject()", "const register __proxyObject()const",
                               "register _get()", "const register _get()const"}) {
      getters.push_back(forward("object get" + std::to_string(getters.size()) + "(object)", true, kFiber,
                                member, {none(), param(0)}));
    }
  }

  // Adds `n` to the steps field of `this` (r0), with r1 as scratch; r2 is left holding 1 (a wait of
  // one frame).
  CodeBuilder& add(CodeBuilder& code, int n, uint8_t field = 0) {
    // A field index of 0 selects T.Walker's steps. So T.Deep and T.Slow pass their own indexes,
    // and T.Walker's callers pass none.
    const uint8_t f = field ? field : steps;
    return code.op(kOpLoad32Member, 1, 0, f)
        .op(kOpAddInt, 1, 1, pool.kInt(n))
        .op(kOpStore32Member, 0, 1, f)
        .op(kOpAddInt, 2, pool.kInt(1), pool.kInt(0));
  }
  // Lets a temporary CodeBuilder() start a chain, as in the class definitions in SetUp().
  CodeBuilder& add(CodeBuilder&& code, int n, uint8_t field = 0) { return add(code, n, field); }
  uint16_t importOf(const std::string& name) { return static_cast<uint16_t>(module.importName(name)); }

  // The creators: "object createN(...)" over the type argument.
  std::string creator(const std::string& member, const std::vector<In>& type, const std::string& params,
                      const std::vector<In>& args) {
    // The name carries a running number so creators stay distinct. The arguments are none(), the
    // type argument, then the caller's arguments.
    return forward("object create" + std::to_string(creators++) + "(" + params + ")", true, kFiber, member,
                   join(join({none()}, type), args));
  }
  // Only the low bit of the returned value is taken as the bool.
  bool resumed(void* fiber) { return (call(resume, {ref(fiber)}) & 1) != 0; }
  // steps is the first field, so it is read at offset 0. A null object gives -1, which no step
  // count here reaches.
  static int32_t stepsOf(const void* object) { return object ? *static_cast<const int32_t*>(object) : -1; }
  static VMFiber* fiberOf(void* object) { return static_cast<VMFiber*>(object); }
  // Replaces the test runner with a new 64-register one after a failed construction has stopped
  // it.
  void freshRunner() { runner = std::make_unique<VMRunner>(core.get(), 64); }

  static constexpr const char* kFiber = "Tala.Fiber";
  uint8_t steps = 0;
  int creators = 0;
  std::string newWalker, resume, reset;
  std::vector<std::string> getters;
};

TEST_F(FiberTest, ResumeRunsTheProcOneStepAtATimeUntilItReturns) {
  const std::string create =
      creator("Tala.Fiber Generic(register)", typeArg("T.Walker"), "object", {param(0)});
  build();
  void* walker = callObject(newWalker);
  void* fiber = callObject(create, {ref(walker)});
  ASSERT_NE(fiber, nullptr);
  EXPECT_EQ(fiberOf(fiber)->object().get(), walker);
  EXPECT_EQ(fiberOf(fiber)->runner()->owner().get(), fiber);
  EXPECT_EQ(fiberOf(fiber)->runner()->registerCount(), 64u);
  // The walker made by newWalker() is bound as given, and its this() does not run, so steps is 0
  // rather than 100.
  EXPECT_EQ(stepsOf(walker), 0) << "a given object is bound without its constructor";

  // Trace: the first resume adds 1 and stops at the wait, returning false. The second resume adds
  // 1, returns from proc and gives true.
  EXPECT_FALSE(resumed(fiber));
  EXPECT_EQ(stepsOf(walker), 1);
  EXPECT_TRUE(resumed(fiber));
  EXPECT_EQ(stepsOf(walker), 2);
  EXPECT_TRUE(resumed(fiber)) << "finished: nothing runs";
  EXPECT_EQ(stepsOf(walker), 2);

  // reset() starts proc() over, whether it had finished or was suspended at its wait. The walker's
  // steps carry on from their current value.
  call(reset, {ref(fiber)});
  EXPECT_FALSE(resumed(fiber)) << "reset starts the proc again";
  EXPECT_EQ(stepsOf(walker), 3);
  call(reset, {ref(fiber)});
  EXPECT_FALSE(resumed(fiber)) << "a reset in the middle starts from the beginning";
  EXPECT_EQ(stepsOf(walker), 4);
  EXPECT_TRUE(resumed(fiber));
  EXPECT_EQ(stepsOf(walker), 5);
  EXPECT_TRUE(reportTexts().empty());
}

// inner()'s wait suspends both frames. The first resume gives 1 + 10 = 11. The second finishes
// inner() (21), then proc() adds 1000, giving 1021.
TEST_F(FiberTest, AWaitInANestedCallSuspendsTheWholeProc) {
  const std::string create = creator("Tala.Fiber Generic()", typeArg("T.Deep"), "", {});
  build();
  void* fiber = callObject(create);
  void* deep = fiberOf(fiber)->object().get();
  ASSERT_NE(deep, nullptr) << "an instance made by the fiber";
  EXPECT_FALSE(resumed(fiber));
  EXPECT_EQ(stepsOf(deep), 11);
  EXPECT_TRUE(resumed(fiber));
  EXPECT_EQ(stepsOf(deep), 1021);
}

// Generic() makes its own instance and runs this() at once, so steps starts at 100 and the first
// resume gives 101.
TEST_F(FiberTest, GenericWithoutObjectMakesAnInstanceAndRunsItsConstructorAtOnce) {
  const std::string create = creator("Tala.Fiber Generic()", typeArg("T.Walker"), "", {});
  const std::string createSlow = creator("Tala.Fiber Generic(int)", typeArg("T.Slow"), "int", {param(0)});
  build();
  void* fiber = callObject(create);
  void* walker = fiberOf(fiber)->object().get();
  EXPECT_EQ(VMObjectHeader::of(walker)->objectType(), type("T.Walker"));
  EXPECT_EQ(stepsOf(walker), 100);
  for (const std::string& get : getters) EXPECT_EQ(callObject(get, {ref(fiber)}), walker) << get;
  EXPECT_FALSE(resumed(fiber));
  EXPECT_EQ(stepsOf(walker), 101);

  // A constructor that waits is dropped by the fiber's reset: the proc runs at the first resume.
  void* slowFiber = callObject(createSlow, {16});
  void* slow = fiberOf(slowFiber)->object().get();
  // The int passed to Generic(int) sets the fiber runner's register count, here 16.
  EXPECT_EQ(fiberOf(slowFiber)->runner()->registerCount(), 16u);
  // Only the constructor's first add ran before its wait was dropped. The first resume runs proc()
  // to completion (1 + 10 = 11) and returns true.
  EXPECT_EQ(stepsOf(slow), 1);
  EXPECT_TRUE(resumed(slowFiber));
  EXPECT_EQ(stepsOf(slow), 11);
  EXPECT_TRUE(reportTexts().empty());
}

TEST_F(FiberTest, AFailedConstructionLeavesAFiberThatIsFinishedAtOnce) {
  struct Case {
    std::vector<In> type;
    std::string report;
  };
  // One case passes a type argument that is not a class, and the other a class without proc().
  const Case cases[] = {
      {primitiveArg(kValueInt), "Tala.Fiber.this(): int is not class"},
      {typeArg("T.NoProc"), "Not find function 'T.NoProc.proc()'"},
  };
  std::vector<std::string> creates;
  for (const Case& c : cases) {
    creates.push_back(
        creator("Tala.Fiber Generic(register,int)", c.type, "object,int", {param(0), param(1)}));
  }
  build();
  for (size_t i = 0; i < std::size(cases); ++i) {
    vmtest::events().clear();
    freshRunner();
    void* walker = callObject(newWalker);
    // The walker is passed as the object and 32 as the register count. Each failure reports once
    // and stops the test runner.
    call(creates[i], {ref(walker), 32});
    auto* fiber = fiberOf(reinterpret_cast<void*>(static_cast<uintptr_t>(windowSlot(creates[i]))));
    ASSERT_NE(fiber, nullptr) << cases[i].report;
    EXPECT_EQ(reportTexts(), std::vector<std::string>{cases[i].report});
    EXPECT_TRUE(runner->isStopped());
    // With no proc, the fiber has nothing to run. After a fresh runner, resume() reports it
    // finished at once and leaves the walker untouched at 0.
    EXPECT_EQ(fiber->proc(), nullptr);
    freshRunner();
    EXPECT_TRUE(resumed(fiber)) << cases[i].report;
    EXPECT_EQ(stepsOf(walker), 0);
  }
}

TEST_F(FiberTest, TheFiberKeepsItsObjectAliveAndItsRunnerOnlyWhileReachable) {
  const std::string create = creator("Tala.Fiber Generic()", typeArg("T.Walker"), "", {});
  build();
  // Runner count before the fiber. Suspending its proc adds one.
  const uint32_t runners = runnerCount();
  void* fiber = callObject(create);
  void* walker = fiberOf(fiber)->object().get();
  EXPECT_FALSE(resumed(fiber));  // suspended: the fiber's runner holds the walker too
  EXPECT_EQ(runnerCount(), runners + 1);

  // With the fiber pinned, a collection keeps the walker alive through the fiber. The suspended
  // proc can still finish: 100 + 1 + 1 = 102.
  core->disableObject(fiber);
  forgetRegisters();
  collect();
  EXPECT_TRUE(isLive(walker));
  EXPECT_TRUE(resumed(fiber));
  EXPECT_EQ(stepsOf(walker), 102);

  // Without the pin, the fiber and its walker are both freed, and the fiber's runner is gone from
  // the count.
  core->enableObject(fiber);
  forgetRegisters();
  collect();
  EXPECT_FALSE(isLive(fiber));
  EXPECT_FALSE(isLive(walker));
  EXPECT_EQ(runnerCount(), runners) << "the finalizer destroyed the fiber's runner";
}

}  // namespace
