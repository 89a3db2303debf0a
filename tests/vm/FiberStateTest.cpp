// "Tala.FiberState" driven by script code: the state table built from the class's "State" enum, a
// machine switched through its states with an ending state's last step, and the reports of tables
// and switches that do not fit.
#include <gtest/gtest.h>

#include <string>

#include "LibraryScriptFixture.h"
#include "talavm/VMFiberState.h"

namespace {

using talatest::CodeBuilder;
using namespace talavm;

// State methods whose signature ends with this parameter list are entered in the state table as
// kind 1, and the others as kind 0. In T.Machine that makes B and D kind 1, which the table test
// checks as {0, 1, 0, 1}.
constexpr const char* kContextParam = "(const ref Tala.FiberState.Context)";

class FiberStateTest : public vmtest::LibraryScriptTest {
 protected:
  void SetUp() override {
    // Member index of T.Machine.log. digit() passes it to kOpLoad32Member and kOpStore32Member.
    log = static_cast<uint8_t>(module.importName("T.Machine.log"));
    // Index of the context's isStateEnd(). B's loop calls it with the context that arrives in r1.
    isStateEnd =
        static_cast<uint16_t>(module.importFunction("Tala.FiberState.Context", "bool isStateEnd()const"));
    // T.Machine's states, each appending digits to `log`: A 1, wait, 2 | B(ctx) 3, wait until the
    // state ends, 4 | C 5 | D(ctx) 7, then waits for ever.
    module.addClass("T.Machine.State", talatest::kEnum)
        .entry("A", 0)
        .entry("B", 1)
        .entry("C", 2)
        .entry("D", 3)
        .entry("TERM", 4);
    // A logs 1, waits r3 frames (digit leaves r3 at 1) and logs 2 before it returns. So A takes
    // two frames and leaves 12 in the log.
    CodeBuilder a;
    digit(digit(a, 1).op(kOpWait, 3), 2).ret();
    CodeBuilder b;
    auto loop = b.label();
    auto end = b.label();
    // B copies its context from r1 into r5 as the argument of isStateEnd(), and the bool result
    // lands in r4. While r4 is false, B waits a frame and loops. Once the context says the state
    // ends, B jumps out and logs 4. That is why B needs six registers.
    digit(b, 3)
        .bind(loop)
        .op(kOpMove, 5, 1)
        .opBx(kOpCallNative, 4, isStateEnd)
        .jump(kOpJumpIf, 4, end)
        .op(kOpWait, 3)
        .jump(kOpJump, 0, loop)
        .bind(end);
    digit(b, 4).ret();
    CodeBuilder c;
    digit(c, 5).ret();
    CodeBuilder d;
    auto forever = d.label();
    // D logs 7 and then loops on a one-frame wait with no exit. This lets the tests drive a state
    // that is still running when its state ends.
    digit(d, 7).bind(forever).op(kOpWait, 3).jump(kOpJump, 0, forever);
    // TERM is 4, so A to D give a table of four methods, one per entry before TERM. Each state
    // method is exported so the machine can find it by name.
    module.addClass("T.Machine")
        .field("log", "int")
        .function("void stateA()", talatest::kExport, a.code(), 4)
        .function(std::string("void stateB") + kContextParam, talatest::kExport, b.code(), 6)
        .function("void stateC()", talatest::kExport, c.code(), 4)
        .function(std::string("void stateD") + kContextParam, talatest::kExport, d.code(), 4);

    // Each call makes a new T.Machine with log at 0. The machine tests bind this object.
    newMachine = define("object newMachine()", CodeBuilder().opBx(kOpNew, 0, importOf("T.Machine")).ret(), 1);
    // The forwards that return a value (stateIndex and the creators) pass true and start their
    // argument list with none(). The void forwards pass false and start directly with the machine.
    change = forward("void changeState(object,int)", false, kFiberState, "void changeState(int)",
                     {param(0), param(1)});
    preUpdate = forward("void preUpdate(object)", false, kFiberState, "void preUpdate()", {param(0)});
    update = forward("void update(object)", false, kFiberState, "void update()", {param(0)});
    stateIndex =
        forward("int stateIndex(object)", true, kFiberState, "int stateIndex()const", {none(), param(0)});
  }

  // log = log * 10 + n, with `this` in r0 and r2 as scratch; leaves r3 holding 1 (a wait of a frame).
  CodeBuilder& digit(CodeBuilder& code, int n) {
    // Worked example: with log 12 and n = 3, r2 becomes 12 * 10 + 3 = 123, which is stored back
    // into log. The final add computes 1 + 0 into r3, so a following kOpWait 3 waits one frame.
    return code.op(kOpLoad32Member, 2, 0, log)
        .op(kOpMulInt, 2, 2, pool.kInt(10))
        .op(kOpAddInt, 2, 2, pool.kInt(n))
        .op(kOpStore32Member, 0, 2, log)
        .op(kOpAddInt, 3, pool.kInt(1), pool.kInt(0));
  }
  uint16_t importOf(const std::string& name) { return static_cast<uint16_t>(module.importName(name)); }
  // The running counter gives every creator a distinct name (machine0, machine1, ...). Its
  // arguments are none(), then the type argument, then the script's object parameter for
  // Generic(register).
  std::string creator(const std::vector<In>& type) {
    return forward("object machine" + std::to_string(creators++) + "(object)", true, kFiberState,
                   "Tala.FiberState Generic(register)", join(join({none()}, type), {param(0)}));
  }
  // A machine over T.Machine bound to a new T.Machine.
  VMFiberState* makeMachine(const std::string& create) {
    // The bound object is kept in the fixture so that logged() reads its log after each frame.
    object = callObject(newMachine);
    return static_cast<VMFiberState*>(callObject(create, {ref(object)}));
  }
  void changeState(void* machine, int32_t state) {
    call(change, {ref(machine), static_cast<uint32_t>(state)});
  }
  // One frame as the game drives it: switch, then step.
  void frame(void* machine) {
    call(preUpdate, {ref(machine)});
    call(update, {ref(machine)});
  }
  // Reads log as the first 32-bit word of the object, since log is the only field T.Machine
  // declares.
  int32_t logged() const { return *static_cast<const int32_t*>(object); }
  int32_t indexOf(void* machine) { return static_cast<int32_t>(call(stateIndex, {ref(machine)})); }
  // Replaces the test runner with a new 64-register one. The table test does this between steps,
  // after a report may have stopped the previous runner.
  void freshRunner() { runner = std::make_unique<VMRunner>(core.get(), 64); }

  static constexpr const char* kFiberState = "Tala.FiberState";
  uint8_t log = 0;
  uint16_t isStateEnd = 0;
  // Counts creators so their forwarded names stay unique within one build.
  int creators = 0;
  void* object = nullptr;
  std::string newMachine, change, preUpdate, update, stateIndex;
};

// No state has been requested yet, so stateIndex() is -1. The table holds one function per entry
// from 0 up to TERM's value.
TEST_F(FiberStateTest, TheStateTableHasOneMethodPerEntryBeforeTerm) {
  const std::string create = creator(typeArg("T.Machine"));
  build();
  VMFiberState* machine = makeMachine(create);
  ASSERT_NE(machine, nullptr);
  EXPECT_TRUE(reportTexts().empty()) << reportTexts().front();
  EXPECT_EQ(machine->object().get(), object);
  EXPECT_EQ(machine->runner()->owner().get(), machine);
  // The creator passes no register count here, and the machine's own runner has 128 registers.
  EXPECT_EQ(machine->runner()->registerCount(), 128u);
  EXPECT_EQ(indexOf(machine), -1);
  ASSERT_NE(machine->table(), nullptr);
  ASSERT_EQ(machine->table()->count, 4u);
  const uint32_t kinds[] = {0, 1, 0, 1};
  for (uint32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(machine->table()->data[i].kind, kinds[i]) << i;
    EXPECT_TRUE(machine->table()->data[i].function.isValid()) << i;
  }
}

// changeState() only records a request. preUpdate() performs the switch, and update() runs the
// current state's method one step.
TEST_F(FiberStateTest, SwitchesAtPreUpdateAndStepsAtUpdate) {
  const std::string create = creator(typeArg("T.Machine"));
  build();
  VMFiberState* machine = makeMachine(create);

  call(update, {ref(machine)});
  EXPECT_EQ(logged(), 0) << "no state yet";
  changeState(machine, 0);
  // stateIndex() reports the requested state as soon as changeState() is called, even though no
  // switch has happened yet.
  EXPECT_EQ(indexOf(machine), 0) << "the requested state, before the switch";
  call(update, {ref(machine)});
  EXPECT_EQ(logged(), 0) << "nothing runs before the switch";
  frame(machine);
  EXPECT_EQ(logged(), 1);
  frame(machine);
  EXPECT_EQ(logged(), 12);
  frame(machine);
  // A ends after its second frame. Further frames leave the log at 12 because a returned method is
  // not started again.
  EXPECT_EQ(logged(), 12) << "the state's method has returned";

  changeState(machine, 1);
  frame(machine);
  frame(machine);
  frame(machine);
  // Log trace: the first frame logs 3, and the next two frames only wait, so the log stays 123.
  EXPECT_EQ(logged(), 123) << "B waits until its state ends";

  changeState(machine, 2);
  call(preUpdate, {ref(machine)});
  // The switch itself resumes B, whose isStateEnd() now answers true. B logs 4 inside preUpdate(),
  // before C ever runs.
  EXPECT_EQ(logged(), 1234) << "B's last step, told by its context that the state ends";
  EXPECT_EQ(machine->leavingState(), -1);
  call(update, {ref(machine)});
  EXPECT_EQ(logged(), 12345);
  EXPECT_EQ(indexOf(machine), 2);
  EXPECT_TRUE(reportTexts().empty());
}

// Two requests arrive before one switch. Only the state that was running (B) is ended, and only
// the last request (C) is entered.
TEST_F(FiberStateTest, RequestsBeforeOneSwitchEndTheStateThatWasRunning) {
  const std::string create = creator(typeArg("T.Machine"));
  build();
  VMFiberState* machine = makeMachine(create);
  changeState(machine, 1);
  frame(machine);
  EXPECT_EQ(logged(), 3);

  changeState(machine, 0);
  changeState(machine, 2);
  // leavingState() keeps the first state left (B, index 1) rather than A, which never ran.
  EXPECT_EQ(machine->leavingState(), 1);
  EXPECT_EQ(indexOf(machine), 2);
  frame(machine);
  EXPECT_EQ(logged(), 345) << "B ended, A never started, C ran";
}

// A is kind 0, so switching away from it drops it mid-wait without a last step. The log goes 1 to
// 17 with no 2.
TEST_F(FiberStateTest, APlainStateGetsNoLastStepAndAStuckOneIsReported) {
  const std::string create = creator(typeArg("T.Machine"));
  build();
  VMFiberState* machine = makeMachine(create);
  changeState(machine, 0);
  frame(machine);
  changeState(machine, 3);
  frame(machine);
  EXPECT_EQ(logged(), 17) << "A was dropped in its wait";

  changeState(machine, 2);
  // D has a context but never returns. At its state end, the switch reports the stuck method and
  // still goes ahead.
  call(preUpdate, {ref(machine)});
  EXPECT_EQ(reportTexts(), std::vector<std::string>{
                               "Tala.FiberState.switchState(): state method not returned at state end"});
  EXPECT_FALSE(runner->isStopped()) << "the switch reports without a message context";
  call(update, {ref(machine)});
  // C runs after the report, so 17 becomes 175.
  EXPECT_EQ(logged(), 175) << "the switch took place";
}

// The creator receives 0 instead of an object. The request stays pending and the machine's runner
// stays finished.
TEST_F(FiberStateTest, NothingRunsWithoutABoundObject) {
  const std::string create = creator(typeArg("T.Machine"));
  build();
  auto* machine = static_cast<VMFiberState*>(callObject(create, {0}));
  changeState(machine, 0);
  frame(machine);
  EXPECT_TRUE(machine->switchPending()) << "no switch without an object";
  EXPECT_TRUE(machine->runner()->isFinished());
}

TEST_F(FiberStateTest, TablesThatDoNotFitTheirEnumAreReported) {
  const std::string ctx = kContextParam;
  // Declares "<cls>.State" with the given entries, and a class <cls> with one empty exported state
  // method per signature.
  auto states = [&](const std::string& cls, std::vector<std::pair<std::string, int>> entries,
                    std::vector<std::string> methods) {
    auto& e = module.addClass(cls + ".State", talatest::kEnum);
    for (const auto& [name, value] : entries) e.entry(name, value);
    auto& c = module.addClass(cls);
    for (const auto& m : methods) c.function("void " + m, talatest::kExport, CodeBuilder().ret().code(), 1);
  };
  // T.Plain has no TERM entry. T.Short's TERM is above the state count, and T.Over's is below it.
  // T.Gap has X with no method, and T.Negative's TERM is -1.
  states("T.Plain", {{"A", 0}, {"B", 1}}, {"stateA()", "stateB" + ctx});
  states("T.Short", {{"A", 0}, {"B", 1}, {"TERM", 3}}, {"stateA()", "stateB()"});
  states("T.Over", {{"A", 0}, {"B", 1}, {"TERM", 1}}, {"stateA()", "stateB()"});
  states("T.Gap", {{"A", 0}, {"X", 1}, {"B", 2}, {"TERM", 2}}, {"stateA()", "stateB()"});
  states("T.Negative", {{"A", 0}, {"TERM", -1}}, {"stateA()"});
  module.addClass("T.EmptyEnum.State", talatest::kEnum);
  module.addClass("T.EmptyEnum");
  module.addClass("T.NoEnum");

  struct Case {
    std::vector<In> type;
    std::vector<std::string> reports;
    // For the other cases this is the count the table must have. Short and Over take their size
    // from TERM rather than from the number of states.
    int64_t tableSize;  // -1: no table
  };
  const Case cases[] = {
      {typeArg("T.Plain"), {}, 2},
      {typeArg("T.Short"),
       {"Tala.FiberState.this(): A number of state(2) does not match the array size(3)"},
       3},
      {typeArg("T.Over"),
       {"Tala.FiberState.this(): A number of state(2) does not match the array size(1)"},
       1},
      {typeArg("T.Gap"), {"Tala.FiberState.this(): state method 'stateX' not found"}, 2},
      {typeArg("T.Negative"), {"Tala.FiberState.this(): T.Negative.State.TERM == -1."}, -1},
      {typeArg("T.EmptyEnum"), {"'T.EmptyEnum.State' don't have VMEnumList. Need export."}, -1},
      {typeArg("T.NoEnum"),
       {"Not found VMObjectType(\"T.NoEnum.State\")",
        "Tala.FiberState.this(): enum Type 'T.NoEnum.State' not found"},
       -1},
      {primitiveArg(kValueInt), {"Tala.FiberState.this(): int is not class"}, -1},
  };
  std::vector<std::string> creates;
  for (const Case& c : cases) creates.push_back(creator(c.type));
  build();

  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // Labels failures with the case's last expected report, or with the creator's name for a case
    // that reports nothing.
    const std::string what = c.reports.empty() ? creates[i] : c.reports.back();
    vmtest::events().clear();
    freshRunner();
    void* bound = callObject(newMachine);
    call(creates[i], {ref(bound)});
    // The machine is read from the creator's result slot rather than from the call's return, so
    // the cases whose report stopped the runner still give it.
    auto* machine = reinterpret_cast<VMFiberState*>(static_cast<uintptr_t>(windowSlot(creates[i])));
    ASSERT_NE(machine, nullptr) << what;
    EXPECT_EQ(reportTexts(), c.reports) << what;
    if (c.tableSize < 0) {
      EXPECT_EQ(machine->table(), nullptr) << what;
    } else {
      ASSERT_NE(machine->table(), nullptr) << what;
      EXPECT_EQ(machine->table()->count, static_cast<uint32_t>(c.tableSize)) << what;
    }
    // A switch to a state without a method (or outside the table) is refused and leaves no state.
    vmtest::events().clear();
    freshRunner();
    // State 2 is either outside the table or has no method in every case with a table (for T.Short
    // it is the slot after B). Without a table any state is refused, so 0 is used.
    const int32_t missing = c.tableSize < 0 ? 0 : 2;
    machine->changeState(missing);
    machine->preUpdate();
    EXPECT_EQ(reportTexts(),
              std::vector<std::string>{"Tala.FiberState.switchState(): cannot switch to state " +
                                       std::to_string(missing)})
        << what;
    EXPECT_EQ(machine->stateIndex(), -1) << what;
    machine->update();
    EXPECT_TRUE(machine->runner()->isFinished()) << what;
  }
}

// X at value 1 has no method, and stateB() moves down into slot 1. So data[1] holds
// T.Gap.stateB(), and the table stays at TERM's size of 2.
TEST_F(FiberStateTest, TheGapLeftByAMissingMethodIsTakenByTheNextState) {
  module.addClass("T.Gap.State", talatest::kEnum).entry("A", 0).entry("X", 1).entry("B", 2).entry("TERM", 2);
  module.addClass("T.Gap")
      .function("void stateA()", talatest::kExport, CodeBuilder().ret().code(), 1)
      .function("void stateB()", talatest::kExport, CodeBuilder().ret().code(), 1);
  const std::string create = creator(typeArg("T.Gap"));
  build();
  call(create, {0});  // reports the missing stateX(), which stops the runner
  auto* machine = reinterpret_cast<VMFiberState*>(static_cast<uintptr_t>(windowSlot(create)));
  ASSERT_NE(machine, nullptr);
  ASSERT_NE(machine->table(), nullptr);
  EXPECT_EQ(machine->table()->data[1].function.function,
            core->findFunction("T.Gap.stateB()", nullptr, {}, true));
}

TEST_F(FiberStateTest, TheMachineKeepsItsObjectAliveAndItsRunnerOnlyWhileReachable) {
  const std::string create = creator(typeArg("T.Machine"));
  build();
  // Runner count before the machine exists. The machine's own runner adds one once B is suspended
  // in it.
  const uint32_t runners = runnerCount();
  VMFiberState* machine = makeMachine(create);
  changeState(machine, 1);
  frame(machine);  // B waits: the machine's runner holds the object and the context
  EXPECT_EQ(runnerCount(), runners + 1);

  // Pins the machine. Its runner then keeps the T.Machine alive and B can still be ended and C
  // run, giving 345.
  core->disableObject(machine);
  // Clears the fixture's registers so that pointers left there by earlier calls do not keep the
  // machine or its object reachable.
  forgetRegisters();
  collect();
  EXPECT_TRUE(isLive(object));
  changeState(machine, 2);
  frame(machine);
  EXPECT_EQ(logged(), 345);

  core->enableObject(machine);
  forgetRegisters();
  collect();
  EXPECT_FALSE(isLive(machine));
  EXPECT_FALSE(isLive(object));
  // Without the pin, the collector frees the machine and its object, and the runner count returns
  // to its earlier value.
  EXPECT_EQ(runnerCount(), runners) << "the finalizer freed the table and destroyed the runner";
}

}  // namespace
