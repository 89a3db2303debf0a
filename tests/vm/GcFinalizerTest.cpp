#include <gtest/gtest.h>

#include "GcFixture.h"
#include "ScriptCode.h"
#include "talavm/NameHash.h"
#include "talavm/VMField.h"
#include "talavm/VMImportSlot.h"

namespace {

using namespace talavm;
using vmtest::gcLog;

constexpr VMPoolEntry kSmallPools[] = {{8, 4}, {16, 8}};
constexpr VMPoolTable kSmallTable = {2, kSmallPools};

// "Test.Maker": its finalizer allocates a block, notes whether a collection was running, and frees the
// object its first payload word names.
class GcFinalizer : public vmtest::GcTest {
protected:
  GcFinalizer() {
    current = this;
    settings.setPoolTable(kSmallTable);
  }
  ~GcFinalizer() override { current = nullptr; }

  static void makerFinalizer(VMCallContext* context) {
    void** self = static_cast<void**>(context->regPointer(0));
    gcLog().finalized.push_back(self);
    current->collectingInFinalizer = current->gc().isCollecting();
    current->made.push_back(current->raw(8));
    current->vm().gcFree(self[0]);
  }
  VMObjectType* makerClass() {
    vm().registerClass("Test.Maker", 16, kTypeFinalizer);
    vm().registerMethod("Test.Maker", "void ~this()", &makerFinalizer);
    return vm().findNativeType("Test.Maker");
  }

  // A native that collects, then answers 42.
  static void collectAndAnswer(VMCallContext* context) {
    current->gc().collect();
    storeInt(context->resultSlot(), 42);
  }

  static inline GcFinalizer* current = nullptr;
  bool collectingInFinalizer = false;
  std::vector<void*> made;
};

TEST_F(GcFinalizer, BlocksAllocatedByFinalizersSurviveTheSweepThatRanThem) {
  VMObjectType* maker = makerClass();
  // Three of the four 8-byte blocks held: the finalizer takes the last one, which would collect.
  for (int i = 0; i < 3; ++i) vm().disableObject(raw(8));
  void* dying = object(maker);
  EXPECT_TRUE(gc().collect());
  EXPECT_EQ(gcLog().finalized, std::vector<void*>{dying});
  EXPECT_TRUE(collectingInFinalizer);
  EXPECT_EQ(collections(), 1u) << "no collection starts inside another";
  ASSERT_EQ(made.size(), 1u);
  ASSERT_NE(made[0], nullptr);
  EXPECT_TRUE(isLive(made[0]));
  EXPECT_EQ(VMObjectHeader::of(made[0])->flags, kObjectInUse | kObjectRaw) << "no mark or other state left";
  gc().collect();
  EXPECT_FALSE(isLive(made[0])) << "the next collection judges it like any other block";
}

TEST_F(GcFinalizer, FinalizerThatFreesAnotherDyingObject) {
  VMObjectType* maker = makerClass();
  VMObjectType* plain = finalizedClass("Test.Plain", 16);
  // Pinned while they are made: making the large ones collects.
  void** first = static_cast<void**>(object(maker));
  vm().disableObject(first);
  void* partner = object(plain);
  vm().disableObject(partner);
  void** large = static_cast<void**>(vm().gcAlloc(600, maker, {}));
  vm().disableObject(large);
  void* largePartner = vm().gcAlloc(700, plain, {});
  first[0] = partner;
  large[0] = largePartner;
  for (void* p : {first[0], static_cast<void*>(first), large[0], static_cast<void*>(large)}) vm().enableObject(p);
  ASSERT_TRUE(gcLog().finalized.empty());
  gc().collect();
  EXPECT_EQ(finalizedCount(partner), 1u);
  EXPECT_EQ(finalizedCount(largePartner), 1u);
  EXPECT_EQ(finalizedCount(first), 1u);
  EXPECT_EQ(finalizedCount(large), 1u);
  EXPECT_FALSE(isLive(partner));
  EXPECT_FALSE(isLive(largePartner));
  EXPECT_EQ(heap().allocSlowNum(), 0u);
  EXPECT_EQ(heap().allocBlockNum(), 2u) << "the two blocks the finalizers made";
}

// Dying blocks in every pool and among the large ones: each finalized once, the pools in address
// order before the large blocks, whichever pool holds the last one.
TEST_F(GcFinalizer, DyingBlocksOfEveryPoolAndLargeOnesAreFinalizedOnceInOrder) {
  VMObjectType* small = finalizedClass("Test.Small", 8);
  VMObjectType* plain = finalizedClass("Test.Plain", 16);
  void* large = vm().gcAlloc(600, plain, {});
  vm().disableObject(large);
  void* kept = object(plain);
  vm().disableObject(kept);
  std::vector<void*> dying = {object(small), object(small), object(plain), object(plain)};
  vm().enableObject(large);
  gcLog().finalized.clear();
  gc().collect();
  std::vector<void*> expected = dying;
  expected.push_back(large);
  EXPECT_EQ(gcLog().finalized, expected);
  for (void* p : dying) EXPECT_FALSE(isLive(p));
  EXPECT_TRUE(isLive(kept));
  EXPECT_EQ(heap().allocBlockNum(), 1u);
  EXPECT_EQ(heap().allocSlowNum(), 0u);
}

TEST_F(GcFinalizer, DestroyingTheVmFinalizesWhatNothingOwns) {
  VMObjectType* plain = finalizedClass("Test.Plain", 16);
  void* kept = object(plain);
  vm().disableObject(kept);
  void* scoped = object(plain);
  flags(scoped) |= kObjectScoped;
  void* large = vm().gcAlloc(600, plain, {});
  vm().disableObject(large);
  void* scopedLarge = vm().gcAlloc(600, plain, {});
  flags(scopedLarge) |= kObjectScoped | kObjectReleased;
  core.reset();
  EXPECT_EQ(finalizedCount(kept), 1u) << "pins do not outlive the VM";
  EXPECT_EQ(finalizedCount(scoped), 0u) << "its owner frees it";
  EXPECT_EQ(finalizedCount(large), 1u);
  EXPECT_EQ(finalizedCount(scopedLarge), 1u);
  EXPECT_EQ(host.heap()->liveCount(), 0u) << "every block went back to the host heap";
}

TEST_F(GcFinalizer, RawBlocksAndTypesWithoutTheFlagHaveNoFinalizer) {
  vm().registerClass("Test.NoFlag", 16, 0);
  vm().registerMethod("Test.NoFlag", "void ~this()", &recordFinalizer);
  void* unflagged = object(vm().findNativeType("Test.NoFlag"));
  void* rawBlock = raw(16);
  gc().collect();
  EXPECT_FALSE(isLive(unflagged));
  EXPECT_FALSE(isLive(rawBlock));
  EXPECT_TRUE(gcLog().finalized.empty());
}

TEST_F(GcFinalizer, ScriptFinalizersRunOnTheirOwnRunnerEvenWhenTheVmIsHalted) {
  // "~this()": the static `last` = this; return.
  vmtest::ScriptModule code(vm().allocator(), 1);
  VMField last{};
  last.name = "last";
  code.slot(0).first = reinterpret_cast<std::uintptr_t>(&last);
  VMFunction* finalizer = code.function(2, {vmtest::opBx(21, 0, 0), vmtest::op(vmtest::kReturn)}, kFunctionExported);
  vm().registerClass("Test.Scripted", 16, kTypeFinalizer);
  VMObjectType* type = vm().findNativeType("Test.Scripted");
  ASSERT_TRUE(type->appendFunction(finalizer));

  void* p = object(type);
  vm().raiseError();
  const VMRunner* before = vm().firstRunner();
  gc().collect();
  EXPECT_EQ(last.storage, reinterpret_cast<std::uintptr_t>(p));
  EXPECT_FALSE(isLive(p));
  EXPECT_EQ(vm().firstRunner(), before) << "the finalizer's runner is gone again";
  type->functionCount = 0;  // the module owns the function
}

TEST_F(GcFinalizer, StaticFieldsThatHoldReferencesAreRoots) {
  VMField holds{};
  VMField plainWord{};
  holds.flags = kFieldStatic | kFieldReferences;
  plainWord.flags = kFieldStatic;
  void* viaStatic = raw(8);
  void* viaPlainWord = raw(8);
  holds.storage = reinterpret_cast<std::uintptr_t>(viaStatic);
  plainWord.storage = reinterpret_cast<std::uintptr_t>(viaPlainWord);
  vm().variables().insertPointer(nameHash("Test.holds"), &holds);
  vm().variables().insertPointer(nameHash("Test.plainWord"), &plainWord);
  // A static array keeps what its storage holds.
  VMField array{};
  array.typeName = "object[3]";
  array.flags = kFieldStatic | kFieldReferences;
  std::uint64_t storage[3] = {};
  array.storage = reinterpret_cast<std::uintptr_t>(storage);
  vm().variables().insertPointer(nameHash("Test.array"), &array);
  void* inArray = raw(8);
  storage[2] = reinterpret_cast<std::uintptr_t>(inArray);

  gc().collect();
  EXPECT_TRUE(isLive(viaStatic));
  EXPECT_FALSE(isLive(viaPlainWord));
  EXPECT_TRUE(isLive(inArray));
  EXPECT_EQ(vm().sizeOf("object[3]", true, {}, true), 24);
}

// A native finalizer runs on the link runner, in a window just above the live frame. When that frame
// reaches the last register, or the upper area, there is no window: the call is refused with a report
// and nothing is written past the frame.
TEST_F(GcFinalizer, ANativeFinalizerOnAFullLinkRunnerWritesNothingPastTheFrame) {
  VMObjectType* plain = finalizedClass("Test.Plain", 16);
  vmtest::ScriptModule code(vm().allocator(), 1);
  constexpr std::uint64_t kSentinel = 0x5e5e5e5e5e5e5e5eull;
  struct Case {
    std::uint32_t registers;
    std::uint64_t upperBytes;
  };
  for (const Case c : {Case{4, 0}, Case{8, 16}}) {
    VMRunner* runner = VMRunner::create(&vm(), c.registers);
    VMRegister* upper = c.upperBytes ? runner->allocUpper(c.upperBytes) : nullptr;
    if (upper) upper->bits = kSentinel;
    const auto frameRegisters = static_cast<std::uint8_t>(runner->liveFrame().upperLimit);
    runner->pushFrame(0, code.function(frameRegisters, {vmtest::op(vmtest::kReturn)}));
    ASSERT_EQ(runner->stackTop(), runner->liveFrame().upperLimit);
    vm().setLinkRunner(runner);
    vmtest::events().clear();
    void* dying = object(plain);
    gc().collect();
    EXPECT_FALSE(isLive(dying));
    EXPECT_EQ(finalizedCount(dying), 0u) << "no window to call it in";
    if (upper) {
      EXPECT_EQ(upper->bits, kSentinel) << "the upper area is the runner's own storage";
    }
    ASSERT_FALSE(reportTexts().empty());
    EXPECT_NE(reportTexts().back().find("Stack overflow"), std::string::npos) << reportTexts().back();
    vm().setLinkRunner(nullptr);
    VMRunner::destroy(runner);
  }
}

// A native called on the link runner that collects, so that a native finalizer runs on the same runner,
// keeps its own window: its result lands in its own result slot.
TEST_F(GcFinalizer, ANativeKeepsItsWindowWhenAFinalizerRunsInsideIt) {
  // The runner's own registers are roots: the dying object is referenced from none of them.
  VMObjectType* plain = finalizedClass("Test.Plain", 16);
  vmtest::ScriptModule code(vm().allocator(), 1);
  VMRunner* runner = VMRunner::create(&vm(), 16);
  runner->pushFrame(0, code.function(4, {vmtest::op(vmtest::kReturn)}));
  vm().setLinkRunner(runner);
  void* dying = object(plain);
  VMFunction collecting(nullptr, "int collect()", 0, &collectAndAnswer);
  for (std::uint32_t i = 0; i < runner->registerCount(); ++i) runner->stackSlot(i)->bits = 0;
  runner->callNative(1, &collecting);
  EXPECT_EQ(finalizedCount(dying), 1u);
  EXPECT_EQ(runner->stackSlot(1)->asInt(), 42) << "the caller's result slot";
  vm().setLinkRunner(nullptr);
  VMRunner::destroy(runner);
}

}  // namespace
