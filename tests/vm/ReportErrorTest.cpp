/*
 * Checks reportError using the VmTest fixture, whose settings send the report callback and the
 * error and fatal hooks into the shared events() log. A report first reaches the callback and then
 * the hook for its level. It stops the runner named by the message context. It sets the VM's error
 * flag and halts the VM only when the context names the VM. The file also checks where
 * formatMessage cuts its output, TalaAllocator with no callbacks, and TalaSetting's defaults and
 * heap range.
 */
#include <gtest/gtest.h>

#include <string>

#include "VmFixture.h"
#include "talavm/FormatMessage.h"
#include "talavm/ReportError.h"
#include "talavm/TalaAllocator.h"
#include "talavm/VMCore.h"
#include "talavm/VMRunner.h"

namespace {

using talavm::reportError;
using vmtest::events;

class ReportError : public vmtest::VmTest {};

TEST_F(ReportError, LevelsCallTheCallbackThenTheirHookAndStopTheNamedRunner) {
  talavm::VMCore vm(&settings);
  // Level 0 neither stops the runner nor calls a hook. Levels 1 and 2 stop it and call the error
  // and the fatal hook respectively.
  const struct {
    std::uint32_t level;
    const char* hook;  // null: no hook
    bool stops;
  } cases[] = {
      {0, nullptr, false},
      {1, "error hook", true},
      {2, "fatal hook", true},
      {3, nullptr, true},  // an unknown level stops like an error but calls no hook
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    events().clear();
    // Both runners are rebuilt for each case so a stop from an earlier level cannot carry over.
    // other shares the VM but is not named, so it must keep running.
    talavm::VMRunner runner(&vm, 4);
    talavm::VMRunner other(&vm, 4);
    reportError(c.level, "message", runner.messageContext());

    // The callback's record always comes first. A hook, when the level has one, is the second and
    // last event.
    ASSERT_EQ(events().size(), c.hook ? 2u : 1u);
    EXPECT_EQ(events()[0].what, "report");
    EXPECT_EQ(events()[0].level, c.level);
    EXPECT_EQ(events()[0].text, "message");
    EXPECT_EQ(events()[0].runner, &runner);
    if (c.hook) {
      EXPECT_EQ(events()[1].what, c.hook);
    }
    EXPECT_EQ(runner.isStopped(), c.stops);
    EXPECT_FALSE(other.isStopped());
    EXPECT_FALSE(vm.hasError()) << "a runner's context does not name the VM";
  }
}

TEST_F(ReportError, VmErrorFlagOnlyWhenTheContextNamesTheVm) {
  talavm::VMCore vm(&settings);
  // The context's second field names the VM, yet a level-0 notice leaves the flag clear. The empty
  // contexts below name neither a runner nor a VM.
  reportError(0, "notice", {nullptr, &vm});
  EXPECT_FALSE(vm.hasError());
  reportError(1, "no context", {});
  EXPECT_FALSE(vm.hasError());
  reportError(2, "fatal, no context", {});
  EXPECT_FALSE(vm.hasError());
  // Only an error whose context names the VM sets the flag, and it also halts the VM.
  reportError(1, "names the vm", {nullptr, &vm});
  EXPECT_TRUE(vm.hasError());
  EXPECT_TRUE(vm.isHalted());
}

TEST_F(ReportError, UnsetHooksAreSkipped) {
  // With both hooks cleared only the two callback records remain, and the level-1 report still
  // stops its runner.
  settings.setErrorHook(nullptr);
  settings.setFatalHook(nullptr);
  talavm::VMCore vm(&settings);
  talavm::VMRunner runner(&vm, 0);
  reportError(1, "a", runner.messageContext());
  reportError(2, "b", {});
  ASSERT_EQ(events().size(), 2u);
  EXPECT_EQ(events()[0].what, "report");
  EXPECT_EQ(events()[1].what, "report");
  EXPECT_TRUE(runner.isStopped());
}

TEST_F(ReportError, NoSettingsOrNoCallbackStillStopsWithoutCallingNull) {
  // With the callback cleared the error hook still fires and is the only event.
  settings.setReportCallback(nullptr);
  talavm::VMCore vm(&settings);
  talavm::VMRunner runner(&vm, 0);
  reportError(1, "unheard", runner.messageContext());
  ASSERT_EQ(events().size(), 1u);
  EXPECT_EQ(events()[0].what, "error hook");
  EXPECT_TRUE(runner.isStopped());
}

TEST(ReportErrorWithoutSettings, StopsTheRunnerAndCallsNothing) {
  talavm::VMRunner* runner = nullptr;
  {
    talavm::TalaSetting settings;
    settings.setReportCallback(&vmtest::recordReport);
    settings.setErrorHook(&vmtest::recordErrorHook);
    settings.setAllocator(&vmtest::mallocBytes, &vmtest::freeBytes);
    settings.setRunnerAllocator(&vmtest::mallocBytes, &vmtest::freeBytes);
    // instance() follows the most recently constructed settings record.
    EXPECT_EQ(talavm::TalaSetting::instance(), &settings);
    talavm::VMCore vm(&settings);
    {
      talavm::VMRunner r(&vm, 0);
      runner = &r;
      events().clear();
      {
        // A later settings record takes over as instance; once it is gone there is none.
        talavm::TalaSetting newer;
        EXPECT_EQ(talavm::TalaSetting::instance(), &newer);
      }
      // settings is still alive here, yet instance() is null. The report below therefore finds no
      // settings: it records nothing and still stops the runner.
      EXPECT_EQ(talavm::TalaSetting::instance(), nullptr);
      reportError(1, "after the settings", runner->messageContext());
      EXPECT_TRUE(events().empty());
      EXPECT_TRUE(runner->isStopped());
    }
  }
}

TEST(FormatMessage, CutsAt383Characters) {
  const std::string long_text(500, 'x');
  const talavm::MessageText message = talavm::formatMessage("[%s]", long_text.c_str());
  // 383 characters survive, the opening bracket plus 382 x, so the closing bracket is lost.
  EXPECT_EQ(std::string(message.c_str()), "[" + std::string(382, 'x'));
  EXPECT_STREQ(talavm::formatMessage("Not find function '%s'", "A.b()").c_str(), "Not find function 'A.b()'");
}

TEST(TalaAllocator, WithoutCallbacksCallsNothing) {
  talavm::TalaAllocator allocator;
  EXPECT_EQ(allocator.allocate(16), nullptr);
  int dummy = 0;
  allocator.free(&dummy);  // must not call through a null callback
  allocator.setCallbacks(&vmtest::mallocBytes, &vmtest::freeBytes);
  void* p = allocator.allocate(16);
  EXPECT_NE(p, nullptr);
  allocator.free(p);
}

TEST(TalaSetting, DefaultsAndHeapRange) {
  talavm::TalaSetting settings;
  EXPECT_EQ(settings.moduleCapacity(), 1024u);
  EXPECT_EQ(settings.archiveCapacity(), 8u);
  EXPECT_EQ(settings.functionBuckets(), 4096u);
  EXPECT_EQ(settings.methodsPerClass(), 64u);
  EXPECT_EQ(settings.frameStep(), 1u);
  EXPECT_EQ(settings.heapBegin(), 0u);
  EXPECT_EQ(settings.heapEnd(), ~std::uint64_t{0});
  EXPECT_EQ(settings.reportCallback(), &talavm::defaultReportCallback);
  ASSERT_EQ(settings.poolTable()->count, 7u);
  EXPECT_EQ(settings.poolTable()->entries[1].blockSize, 16u);
  EXPECT_EQ(settings.poolTable()->entries[1].blockCount, 128u);
  EXPECT_FALSE(settings.halt());

  alignas(8) static unsigned char block[256];
  // Passing a block sets the heap range to [block, block + 256), replacing the default range over
  // all 64 bits.
  settings.setHeapAllocator(&vmtest::mallocBytes, &vmtest::freeBytes, block, sizeof block);
  EXPECT_EQ(settings.heapBegin(), reinterpret_cast<std::uint64_t>(block));
  EXPECT_EQ(settings.heapEnd(), reinterpret_cast<std::uint64_t>(block) + 256);
}

}  // namespace
