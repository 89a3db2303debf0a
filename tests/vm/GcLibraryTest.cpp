/*
 * Calls the "Tala.GC" script library from C++ and checks what it answers. Each query or command is
 * run by name on a new 8-register runner, optionally with one object pushed as its argument, and
 * the runner's 64-bit result is read back. The tests follow the counters through pins, unpins and
 * collections. They check that the queried counters answer zero and the commands report nothing
 * when no heap allocator is set. They also check that gcAllocFor applies the requested flags and
 * reports a failed request against the calling runner.
 */
#include <gtest/gtest.h>

#include "GcFixture.h"
#include "talavm/VMRunner.h"

namespace {

using namespace talavm;

class GcLibrary : public vmtest::GcTest {
protected:
  // Calls a "Tala.GC" static as script code would, with an optional object argument.
  std::uint64_t call(const char* name, void* argument = nullptr) {
    // Each call gets a new runner, so a runner that an earlier call stopped or finished cannot
    // affect the next one.
    VMRunner runner(&vm(), 8);
    EXPECT_TRUE(runner.setEntryPointRequired(name)) << name;
    if (argument) runner.pushObject(VMObjectRef::make(argument));
    runner.run();
    // The raw result word. Callers mask or narrow it to the width the named function returns.
    return runner.result();
  }
  std::uint32_t callUint(const char* name) { return static_cast<std::uint32_t>(call(name)); }
};

TEST_F(GcLibrary, CountersAndCollections) {
  // Only the low byte of the answer is compared.
  EXPECT_EQ(call("Tala.GC.IsValid()") & 0xFF, 1u);
  // The 600-byte block is the one AllocSlowNum counts; the 8- and 16-byte blocks are the two that
  // AllocBlockNum counts.
  void* pooled = raw(8);
  void* large = raw(600);
  raw(16);
  EXPECT_EQ(callUint("Tala.GC.AllocNum()"), 3u);
  EXPECT_EQ(callUint("Tala.GC.AllocBlockNum()"), 2u);
  EXPECT_EQ(callUint("Tala.GC.AllocSlowNum()"), 1u);
  EXPECT_EQ(callUint("Tala.GC.ExecuteCount()"), 0u);
  EXPECT_EQ(callUint("Tala.GC.PrevElapsedFrame()"), 0u);

  call("Tala.GC.DisableObject(object)", pooled);
  call("Tala.GC.DisableObject(object)", large);
  call("Tala.GC.Start()");
  // Only the unpinned 16-byte block was freed; the pinned 8- and 600-byte blocks remain.
  EXPECT_EQ(callUint("Tala.GC.AllocNum()"), 2u) << "the unpinned block is gone";
  call("Tala.GC.EnableObject(object)", large);
  call("Tala.GC.Start()");
  // Once unpinned, the 600-byte block goes in the second collection, leaving only the pinned
  // 8-byte block.
  EXPECT_EQ(callUint("Tala.GC.AllocSlowNum()"), 0u);
  EXPECT_EQ(callUint("Tala.GC.AllocBlockNum()"), 1u);
  EXPECT_EQ(callUint("Tala.GC.ExecuteCount()"), 2u);
  EXPECT_EQ(callUint("Tala.GC.PrevElapsedFrame()"), 1u);
  const std::uint32_t time = callUint("Tala.GC.PrevGCTime()");
  // The answer is a float's bit pattern, and all-zero bits are 0.0f.
  EXPECT_EQ(time, 0u) << "0.0f";
  call("Tala.GC.Dump()");
  // One block is left to dump: the pinned 8-byte one.
  EXPECT_EQ(heap().dump(1), 1u);
  EXPECT_TRUE(reportTexts().empty());
}

TEST_F(GcLibrary, WithoutCollectorQueriesAnswerZero) {
  // This must come before the first call, because vm() builds the core from the settings on first
  // use.
  settings.setHeapAllocator(nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(call("Tala.GC.IsValid()") & 0xFF, 0u);
  for (const char* name : {"Tala.GC.AllocNum()", "Tala.GC.AllocBlockNum()", "Tala.GC.AllocSlowNum()",
                           "Tala.GC.ExecuteCount()", "Tala.GC.PrevGCTime()", "Tala.GC.PrevElapsedFrame()"}) {
    EXPECT_EQ(call(name), 0u) << name;
  }
  // A stack variable, never a heap block: the pin and unpin commands must ignore it quietly when
  // there is no collector.
  int x;
  call("Tala.GC.Start()");
  call("Tala.GC.DisableObject(object)", &x);
  call("Tala.GC.EnableObject(object)", &x);
  call("Tala.GC.Dump()");
  EXPECT_TRUE(reportTexts().empty());
}

TEST_F(GcLibrary, NativesAllocateWithFlagsOnBehalfOfTheirRunner) {
  VMRunner runner(&vm(), 8);
  VMCallContext context(&runner);
  // A raw 12-byte block. Its header gets the requested opaque flag on top of in-use and raw.
  void* text = gcAllocFor(&context, 12, nullptr, kObjectOpaque);
  EXPECT_EQ(flags(text), kObjectInUse | kObjectRaw | kObjectOpaque);
  // 4000000 bytes cannot come from the host heap, so the answer is null and the failure is
  // reported against this runner, which is left stopped.
  EXPECT_EQ(gcAllocFor(&context, 4000000, nullptr, kObjectScoped), nullptr);
  ASSERT_EQ(vmtest::events().size(), 2u);
  EXPECT_EQ(vmtest::events()[0].runner, &runner) << "the report names the calling runner";
  EXPECT_TRUE(runner.isStopped());
}

}  // namespace
