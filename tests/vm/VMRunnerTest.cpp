/*
 * Tests VMRunner: how runners join the VM's list, how an entry function is set and its arguments
 * pushed into stack slots, and how runs execute bytecode, wait across frames, stop on errors or
 * overflow and call between script and native functions. Bytecode is raw opcodes built with op and
 * opBx, with comments saying what each sequence does; constants and call targets go into the
 * module's pool through code.constant and code.slot. The fixture routes runner allocations through
 * a counter so one test can see when frame records are made, and reports land in the fixture's
 * events() list.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ScriptCode.h"
#include "VmFixture.h"
#include "talavm/VMCallContext.h"
#include "talavm/VMCore.h"
#include "talavm/VMRunner.h"

namespace {

using namespace talavm;
using vmtest::events;
using vmtest::op;
using vmtest::opBx;
using vmtest::opSBx;

// Counts the runner allocator's allocations, to see when frame records are made.
int runnerAllocations = 0;
// Counts each request, then takes the block from malloc; vmtest::freeBytes is paired with it as
// the runner allocator.
void* countingAllocate(std::uint64_t bytes) {
  ++runnerAllocations;
  return std::malloc(bytes);
}

class Runner : public vmtest::VmTest {
protected:
  Runner() { settings.setRunnerAllocator(&countingAllocate, &vmtest::freeBytes); }

  VMCore vm{&settings};
  vmtest::ScriptModule code{vm.allocator(), 8};
};

TEST_F(Runner, NewRunnerIsIdleAndListed) {
  VMRunner first(&vm, 16);
  VMRunner* second = VMRunner::create(&vm, 0);
  // A new runner goes to the head of the VM's list, so the later `second` is firstRunner and links
  // to `first`; destroy unlinks it again.
  EXPECT_EQ(vm.firstRunner(), second);
  EXPECT_EQ(second->next(), &first);
  EXPECT_EQ(first.previous(), second);
  // A new runner is finished, its upper limit equals its register count, and its slots start
  // zeroed.
  EXPECT_TRUE(second->isFinished());
  EXPECT_EQ(second->liveFrame().upperLimit, 0u);
  EXPECT_EQ(first.liveFrame().upperLimit, 16u);
  for (std::uint32_t i = 0; i < 16; ++i) EXPECT_EQ(first.stackSlot(i)->bits, 0u);
  VMRunner::destroy(second);
  EXPECT_EQ(vm.firstRunner(), &first);
  EXPECT_EQ(first.previous(), nullptr);
}

TEST_F(Runner, CallsAScriptFunctionAndReadsItsResult) {
  // R0 = R1 + R2 (int), return.
  VMFunction* add = code.function(3, {op(22, 0, 1, 2), op(vmtest::kReturn)});
  VMRunner runner(&vm, 32);
  ASSERT_TRUE(runner.setEntryFunction({add, code.module()}));
  EXPECT_FALSE(runner.isFinished());
  pushIntArgument(&runner, 40);  // lands in slot 1: slot 0 is the result
  pushIntArgument(&runner, 2);
  EXPECT_EQ(runner.stackSlot(1)->asInt(), 40);
  runner.run();
  EXPECT_TRUE(runner.isFinished());
  EXPECT_EQ(static_cast<std::int32_t>(runner.result()), 42);
  EXPECT_FALSE(runner.isExecuting());
}

// This entry is built with kFunctionExported and gets no result slot: 5 goes to slot 0, op 22 sets
// R1 = R0 + R0 = 10, and result() reads slot 0, still 5.
TEST_F(Runner, EntryWithoutResultSlotTakesArgumentsFromSlotZero) {
  VMFunction* f = code.function(2, {op(22, 1, 0, 0), op(vmtest::kReturn)}, kFunctionExported);
  VMRunner runner(&vm, 8);
  runner.setEntryFunction({f, code.module()});
  pushIntArgument(&runner, 5);
  EXPECT_EQ(runner.stackSlot(0)->asInt(), 5);
  runner.run();
  EXPECT_EQ(runner.result(), 5u) << "no result slot: result() reads the first argument";
  EXPECT_EQ(runner.stackSlot(1)->asInt(), 10);
}

TEST_F(Runner, EntryEdgeCases) {
  VMRunner runner(&vm, 8);
  // An empty reference is refused and leaves the runner finished.
  EXPECT_FALSE(runner.setEntryFunction({}));
  EXPECT_TRUE(runner.isFinished());

  // kFunctionNothingToRun is accepted as an entry, but the runner stays finished, so run() does
  // nothing and reports nothing.
  VMFunction* nothing = code.function(1, {op(vmtest::kReturn)}, kFunctionExported | kFunctionNothingToRun);
  EXPECT_TRUE(runner.setEntryFunction({nothing, code.module()}));
  EXPECT_TRUE(runner.isFinished());
  runner.run();
  EXPECT_TRUE(runner.isFinished());
  EXPECT_TRUE(events().empty());
}

TEST_F(Runner, WaitsFrameStepFramesPerRun) {
  // R1 = wait count from the pool, wait, R0 = 7, return.
  code.constant<std::uint32_t>(0, 3);
  // R1 is loaded from pool entry 0 (3), op 79 waits R1 frames, then R0 is loaded from entry 4 (7).
  // The first run stops at the wait with the counter at 3; later runs count it down by the frame
  // step, so step 1 needs three more runs and step 2 needs two. The cap of 10 runs keeps a runner
  // that never finishes from looping forever.
  VMFunction* f = code.function(2, {opBx(3, 1, 0), op(79, 1), opBx(3, 0, 4), op(vmtest::kReturn)});
  code.constant<std::uint32_t>(4, 7);
  for (std::uint32_t step : {1u, 2u}) {
    SCOPED_TRACE(step);
    settings.setFrameStep(step);
    VMRunner runner(&vm, 8);
    runner.setEntryFunction({f, code.module()});
    runner.run();
    EXPECT_EQ(runner.waitCounter(), 3);
    EXPECT_FALSE(runner.isFinished());
    int runs = 0;
    while (!runner.isFinished() && runs < 10) {
      runner.run();
      ++runs;
    }
    EXPECT_EQ(runs, step == 2 ? 2 : 3);
    EXPECT_EQ(runner.result(), 7u);
  }
}

TEST_F(Runner, NewEntryDropsASuspendedCallSilently) {
  code.constant<std::uint32_t>(0, 100);
  VMFunction* waits = code.function(2, {opBx(3, 1, 0), op(79, 1), op(vmtest::kReturn)});
  VMRunner runner(&vm, 8);
  runner.setEntryFunction({waits, code.module()});
  runner.run();
  ASSERT_FALSE(runner.isFinished());
  // An optional entry with a missing name returns false without a report, dropping the suspended
  // call and its wait counter.
  EXPECT_FALSE(runner.setEntryPointOptional("Nobody.f()"));
  EXPECT_TRUE(runner.isFinished());
  EXPECT_EQ(runner.waitCounter(), 0);
  EXPECT_TRUE(events().empty());
}

TEST_F(Runner, RequiredEntryOfAMissingNameStopsTheRunnerForGood) {
  VMFunction* f = code.function(1, {opBx(3, 0, 0), op(vmtest::kReturn)});
  VMRunner runner(&vm, 8);
  // A required entry with a missing name reports against the runner and stops it; neither a new
  // entry nor reset() clears the stop, so the function never runs.
  EXPECT_FALSE(runner.setEntryPointRequired("Nobody.f()"));
  ASSERT_EQ(events().size(), 2u);
  EXPECT_EQ(events()[0].text, "Not find function 'Nobody.f()'");
  EXPECT_EQ(events()[0].runner, &runner);
  EXPECT_TRUE(runner.isStopped());
  runner.setEntryFunction({f, code.module()});
  runner.run();
  EXPECT_FALSE(runner.isFinished()) << "a stopped runner executes nothing";
  runner.reset();
  EXPECT_TRUE(runner.isStopped());
}

TEST_F(Runner, HaltedRunnerDoesNotCountDown) {
  code.constant<std::uint32_t>(0, 5);
  VMFunction* f = code.function(2, {opBx(3, 1, 0), op(79, 1), op(vmtest::kReturn)});
  VMRunner runner(&vm, 8);
  runner.setEntryFunction({f, code.module()});
  runner.run();
  ASSERT_EQ(runner.waitCounter(), 5);
  // While stopped, run() leaves the wait counter alone; setRunWhenHalted(true) lets the count go
  // on, 5 to 4.
  runner.raiseStop();
  runner.run();
  EXPECT_EQ(runner.waitCounter(), 5);
  runner.setRunWhenHalted(true);
  runner.run();
  EXPECT_EQ(runner.waitCounter(), 4);

  VMRunner other(&vm, 8);
  other.setEntryFunction({f, code.module()});
  // After raiseError no runner executes: `other` never reaches its wait, so its counter stays 0
  // and it is not finished.
  vm.raiseError();
  other.run();
  EXPECT_EQ(other.waitCounter(), 0) << "a failed VM runs nothing";
  EXPECT_FALSE(other.isFinished());
}

TEST_F(Runner, CallsAndPushesThatDoNotFitStopTheRunner) {
  // `big` needs 40 registers, more than the 32 given; `caller` reaches it through pool slot 0 with
  // op 73. Entering it directly and calling it both stop the runner with the same overflow report.
  VMFunction* big = code.function(40, {op(2, 0), op(vmtest::kReturn)});
  code.slot(0).first = reinterpret_cast<std::uintptr_t>(big);
  VMFunction* caller = code.function(4, {opBx(73, 1, 0), op(2, 0), op(vmtest::kReturn)});
  for (VMFunction* entry : {big, caller}) {
    events().clear();
    VMRunner runner(&vm, 32);
    runner.setEntryFunction({entry, code.module()});
    runner.run();
    EXPECT_TRUE(runner.isStopped());
    EXPECT_EQ(runner.result(), 0u);
    ASSERT_FALSE(events().empty());
    EXPECT_EQ(events()[0].text, "VMRunner: Stack overflow (32 registers)");
  }

  events().clear();
  VMRunner tiny(&vm, 2);
  tiny.setEntryFunction({big, code.module()});  // takes slot 0 for the result
  pushIntArgument(&tiny, 1);
  EXPECT_FALSE(tiny.isStopped());
  // Slot 1 took the first argument; the pushes past the two-slot stack are reported with their
  // error hooks, and slot 1 keeps its value.
  pushIntArgument(&tiny, 2);
  tiny.pushWord(3);
  EXPECT_TRUE(tiny.isStopped());
  EXPECT_EQ(tiny.stackSlot(1)->bits, 1u);
  EXPECT_EQ(events().size(), 4u) << "two reports, each with its error hook";

  // A runner with no slots still answers result() with 0 after a push.
  VMRunner none(&vm, 0);
  none.pushWord(1);
  EXPECT_EQ(none.result(), 0u);
}

// Natives for the script-to-native tests.
VMRunner* lastRunner = nullptr;
// Argument slot 1 follows the result slot 0; the result is the argument plus one.
void nativeAddOne(VMCallContext* context) { storeInt(context->resultSlot(), context->argInt(1) + 1); }
void nativeReports(VMCallContext* context) {
  // Reports through the call's message context, which ties the report to the executing runner.
  reportError(kMessageError, "native failed", context->messageContext());
}
void nativeResets(VMCallContext* context) {
  lastRunner = context->runner();
  context->runner()->reset();
}

TEST_F(Runner, ScriptCallsNativesAndScript) {
  vm.registerFunction("Test.N", "int addOne(int)", &nativeAddOne);
  VMFunction* native = vm.findFunction("Test.N.addOne(int)", nullptr, {}, false);
  // callee: R0 = R1 * R1 ... uses op 24; caller: call callee at window 2, then native at window 4.
  VMFunction* square = code.function(2, {op(24, 0, 1, 1), op(vmtest::kReturn)});
  // The script target is stored with its module; the native at slot 1 is stored without one.
  code.slot(0).first = reinterpret_cast<std::uintptr_t>(square);
  code.slot(0).second = reinterpret_cast<std::uintptr_t>(code.module());
  code.slot(1).first = reinterpret_cast<std::uintptr_t>(native);
  // Trace with argument 6: R3 = 6, square's window starts at R2 so it reads R3 and writes R2 = 36,
  // then R5 = 36, addOne writes R4 = 37, and R0 = 37.
  VMFunction* caller = code.function(6, {
                                            op(5, 3, 1),       // R3 = R1 (argument of square)
                                            opBx(73, 2, 0),    // R2 = square(R3)
                                            op(5, 5, 2),       // R5 = R2
                                            opBx(74, 4, 1),    // R4 = addOne(R5)
                                            op(5, 0, 4),       // R0 = R4
                                            op(vmtest::kReturn),
                                        });
  VMRunner runner(&vm, 16);
  runner.setEntryFunction({caller, code.module()});
  pushIntArgument(&runner, 6);
  runner.run();
  EXPECT_TRUE(runner.isFinished());
  EXPECT_EQ(static_cast<std::int32_t>(runner.result()), 37);
}

TEST_F(Runner, NativeErrorEndsTheRunOnTheCallInstruction) {
  vm.registerFunction("Test.N", "void fail()", &nativeReports);
  code.slot(0).first = reinterpret_cast<std::uintptr_t>(vm.findFunction("Test.N.fail()", nullptr, {}, false));
  VMFunction* f = code.function(2, {opBx(74, 1, 0), op(2, 0), op(vmtest::kReturn)});
  VMRunner runner(&vm, 8);
  runner.setEntryFunction({f, code.module()});
  runner.run();
  // The native's report stops the runner mid-call: it stays unfinished with pc on the call, and
  // nothing after the call runs.
  EXPECT_TRUE(runner.isStopped());
  EXPECT_FALSE(runner.isFinished());
  EXPECT_EQ(runner.liveFrame().pc, f->code + 4) << "pc still on the native call";
  EXPECT_EQ(runner.result(), 0u) << "op 2 never ran";
  ASSERT_FALSE(events().empty());
  EXPECT_EQ(events()[0].runner, &runner);
}

TEST_F(Runner, ResetFromANativeEndsTheRunWithANotice) {
  vm.registerFunction("Test.N", "void reset()", &nativeResets);
  code.slot(0).first = reinterpret_cast<std::uintptr_t>(vm.findFunction("Test.N.reset()", nullptr, {}, false));
  VMFunction* f = code.function(2, {opBx(74, 1, 0), op(2, 0), op(vmtest::kReturn)});
  VMRunner runner(&vm, 8);
  runner.setEntryFunction({f, code.module()});
  runner.run();
  EXPECT_EQ(lastRunner, &runner);
  // Resetting the executing runner is refused with a level-0 notice; the run goes on to finish
  // normally and the runner is not stopped.
  EXPECT_TRUE(runner.isFinished());
  EXPECT_FALSE(runner.isStopped()) << "a notice does not stop";
  ASSERT_EQ(events().size(), 1u);
  EXPECT_EQ(events()[0].level, 0u);
  EXPECT_EQ(events()[0].text, "You cannot reset executing runner!");
}

TEST_F(Runner, NativeEntryRunsInsideTheRun) {
  vm.registerFunction("Test.N", "int addOne(int)", &nativeAddOne);
  VMRunner runner(&vm, 8);
  ASSERT_TRUE(runner.setEntryPointRequired("Test.N.addOne(int)"));
  runner.pushWord(0);  // natives carry no flags: the caller makes room for the result itself
  pushIntArgument(&runner, 41);
  runner.run();
  EXPECT_TRUE(runner.isFinished());
  EXPECT_EQ(static_cast<std::int32_t>(runner.result()), 42);
}

TEST_F(Runner, FrameRecordsAreMadeOncePerDepth) {
  // depth 2: caller calls callee.
  VMFunction* callee = code.function(1, {op(2, 0), op(vmtest::kReturn)});
  code.slot(0).first = reinterpret_cast<std::uintptr_t>(callee);
  VMFunction* caller = code.function(3, {opBx(73, 1, 0), op(5, 0, 1), op(vmtest::kReturn)});
  VMRunner runner(&vm, 16);
  runner.setEntryFunction({caller, code.module()});  // links the VM first
  // Counting starts after the first setEntryFunction, so only what the runs allocate is counted.
  runnerAllocations = 0;
  for (int i = 0; i < 3; ++i) {
    runner.setEntryFunction({caller, code.module()});
    runner.run();
    EXPECT_TRUE(runner.isFinished());
    EXPECT_EQ(runner.result() & 0xFF, 1u);
    runner.reset();
  }
  EXPECT_EQ(runnerAllocations, 2) << "one record per new depth, reused afterwards";
}

TEST_F(Runner, NarrowPushesKeepTheUpperBytes) {
  VMFunction* f = code.function(4, {op(vmtest::kReturn)}, kFunctionExported);
  VMRunner runner(&vm, 8);
  // Slots are pre-filled with 0xAA so the test sees which bytes each push writes; the exported
  // entry has no result slot, so pushes start at slot 0. An int writes the low 4 bytes (-1 as
  // FFFFFFFF), a float 4 bytes (1.0f as 3F800000) and a bool one byte (01).
  for (std::uint32_t i = 0; i < 3; ++i) runner.stackSlot(i)->bits = 0xAAAAAAAAAAAAAAAAull;
  runner.setEntryFunction({f, code.module()});
  pushIntArgument(&runner, -1);
  pushFloatArgument(&runner, 1.0f);
  pushBoolArgument(&runner, true);
  EXPECT_EQ(runner.stackSlot(0)->bits, 0xAAAAAAAAFFFFFFFFull);
  EXPECT_EQ(runner.stackSlot(1)->bits, 0xAAAAAAAA3F800000ull);
  EXPECT_EQ(runner.stackSlot(2)->bits, 0xAAAAAAAAAAAAAA01ull);
}

TEST_F(Runner, ResultStorageGoesToTheReservedSlot) {
  VMFunction* f = code.function(2, {op(vmtest::kReturn)});
  VMRunner runner(&vm, 8);
  runner.setEntryFunction({f, code.module()});
  float storage[2];
  // The result storage pointer goes into reserved slot 0, so the next push lands in slot 1.
  setResultStorage(&runner, storage);
  runner.pushPointer(&runner);
  EXPECT_EQ(runner.stackSlot(0)->asPointer<float>(), storage);
  EXPECT_EQ(runner.stackSlot(1)->asPointer<VMRunner>(), &runner);
}

// countArguments counts comma-separated entries after the first "(", giving 0 for empty
// parentheses and for an empty string; joinNames concatenates its three parts into the buffer.
TEST(RunnerText, CountArguments) {
  const struct {
    const char* declaration;
    int count;
  } cases[] = {
      {"Create()", 0},
      {"NObj.TalaObjectBuilder.CreateStateChangerClass(int)", 1},
      {"onStart(Scn.System)", 1},
      {"f(int,float,string)", 3},
      {"", 0},
      {"a,b", 2},  // no "(": commas counted from the start
  };
  for (const auto& c : cases) EXPECT_EQ(countArguments(c.declaration), c.count) << c.declaration;
  char buffer[64];
  joinNames(buffer, "Tala.Fiber", ".", "this()");
  EXPECT_STREQ(buffer, "Tala.Fiber.this()");
}

}  // namespace
