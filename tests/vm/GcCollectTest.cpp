/*
 * Each test builds objects on the fixture's collected heap and checks which ones survive
 * gc().collect(), and which are finalized and how often. Roots come from runner registers, from
 * pinned objects (disableObject/enableObject) and from runners owned by live objects. Pointers
 * count only when they hold an exact, aligned payload address of a live block. Opaque blocks are
 * not scanned, and typed blocks are scanned only over their type's size. A static `current`
 * pointer lets the native thunk reach the running fixture, and the fixture only works while one
 * test object exists at a time.
 */
#include <gtest/gtest.h>

#include "GcFixture.h"
#include "talavm/VMFunction.h"
#include "talavm/VMRunner.h"

namespace {

using namespace talavm;
using vmtest::gcLog;

class GcCollect : public vmtest::GcTest {
protected:
  // The static thunk has no fixture argument, so it finds the fixture through `current` for the
  // test's lifetime.
  GcCollect() { current = this; }
  ~GcCollect() override { current = nullptr; }

  // A static native "Test.Collect(object)" that collects while it runs and notes whether its argument
  // was still alive afterwards.
  static void collectThunk(VMCallContext* context) {
    // Collects while the native call is still on the runner's stack. The check then shows whether
    // the call's argument register counted as a root.
    current->gc().collect();
    current->argumentAlive = current->isLive(context->regPointer(0));
  }
  VMFunctionRef collectFunction() {
    vm().registerFunction("Test", "void Collect(object)", &collectThunk);
    return {vm().findFunction("Test.Collect(object)", nullptr, {}, true), nullptr};
  }

  static inline GcCollect* current = nullptr;
  bool argumentAlive = false;
};

// collect() returns true when it freed something, so a second collect with an empty heap returns
// false. The finalizer ran exactly once for p.
TEST_F(GcCollect, UnreachableObjectIsFinalizedOnceAndFreed) {
  VMObjectType* type = finalizedClass("Test.Thing", 16);
  void* p = object(type);
  EXPECT_EQ(heap().allocNum(), 1u);
  EXPECT_TRUE(gc().collect());
  EXPECT_EQ(gcLog().finalized, std::vector<void*>{p});
  EXPECT_FALSE(isLive(p));
  EXPECT_EQ(heap().allocNum(), 0u);
  EXPECT_FALSE(gc().collect()) << "nothing left to free";
  EXPECT_EQ(finalizedCount(p), 1u);
}

TEST_F(GcCollect, RegistersOfARunnerAreRoots) {
  VMObjectType* type = finalizedClass("Test.Thing", 16);
  // The runner is a plain local with no owner, so its registers count as roots directly.
  VMRunner runner(&vm(), 16);

  // Upper-area storage counts from the end of the register stack.
  void* upperKept = object(type);
  // One pointer is kept in the upper register area, which stays until releaseUpper(8).
  runner.allocUpper(8)->setPointer(upperKept);
  // An argument pushed for an entry call that has not run yet.
  void* pending = object(type);
  runner.setEntryFunction(collectFunction());
  // pending sits on the stack as the argument of an entry call that has not run yet. dropped is
  // held by nothing.
  runner.pushObject(VMObjectRef::make(pending));
  void* dropped = object(type);

  gc().collect();
  EXPECT_TRUE(isLive(upperKept));
  EXPECT_TRUE(isLive(pending));
  EXPECT_FALSE(isLive(dropped));

  // While the native entry runs, its argument is a root; once the call is over it is not.
  runner.run();
  EXPECT_TRUE(argumentAlive);
  EXPECT_TRUE(isLive(pending));
  gc().collect();
  EXPECT_FALSE(isLive(pending));
  EXPECT_TRUE(isLive(upperKept));
  runner.releaseUpper(8);
  gc().collect();
  EXPECT_FALSE(isLive(upperKept));
}

// holder is pinned and holds five candidate pointers. Only holder[0], the exact payload address,
// keeps its block alive. Payload + 8, the header address, payload + 1 and the non-heap value 8 are
// all ignored.
TEST_F(GcCollect, ReferencesAreAlignedPayloadAddressesInsideLiveBlocks) {
  void** holder = static_cast<void**>(raw(5 * 8));
  vm().disableObject(holder);
  void* exact = raw(16);
  void* interior = raw(16);
  void* header = raw(16);
  void* unaligned = raw(16);
  holder[0] = exact;
  holder[1] = static_cast<char*>(interior) + 8;
  holder[2] = VMObjectHeader::of(header);
  holder[3] = static_cast<char*>(unaligned) + 1;
  holder[4] = reinterpret_cast<void*>(std::uintptr_t{8});  // outside the heap range
  gc().collect();
  EXPECT_TRUE(isLive(exact));
  EXPECT_FALSE(isLive(interior));
  EXPECT_FALSE(isLive(header));
  EXPECT_FALSE(isLive(unaligned));
}

// root -> middle -> opaque is marked, but opaque's payload is not scanned, so behindOpaque is
// lost.
TEST_F(GcCollect, ChainsAreFollowedButOpaquePayloadsAreNotScanned) {
  void** root = static_cast<void**>(raw(8));
  vm().disableObject(root);
  void** middle = static_cast<void**>(raw(8));
  void** opaque = static_cast<void**>(raw(8));
  void* behindOpaque = raw(8);
  root[0] = middle;
  middle[0] = opaque;
  flags(opaque) |= kObjectOpaque;
  opaque[0] = behindOpaque;
  // A typed block is scanned over its type's size only, whatever was asked for.
  vm().registerClass("Test.Small", 8, 0);
  // 32 bytes are asked for, but Test.Small is 8 bytes. Only typed[0] is scanned, so withinType
  // survives and beyondType does not.
  void** typed = static_cast<void**>(vm().gcAlloc(32, vm().findNativeType("Test.Small"), {}));
  vm().disableObject(typed);
  void* withinType = raw(8);
  void* beyondType = raw(8);
  typed[0] = withinType;
  typed[1] = beyondType;

  gc().collect();
  EXPECT_TRUE(isLive(middle));
  EXPECT_TRUE(isLive(opaque));
  EXPECT_FALSE(isLive(behindOpaque));
  EXPECT_TRUE(isLive(withinType));
  EXPECT_FALSE(isLive(beyondType));
}

TEST_F(GcCollect, ScopedAndReleasedBlocks) {
  VMObjectType* type = finalizedClass("Test.Thing", 16);
  const struct {
    const char* name;
    std::uint64_t size;
    std::uint64_t extra;
    bool survives;
  } cases[] = {
      {"scoped pool block", 16, kObjectScoped, true},
      {"scoped and released pool block", 16, kObjectScoped | kObjectReleased, false},
      {"scoped large block", 600, kObjectScoped, true},
      {"scoped and released large block", 600, kObjectScoped | kObjectReleased, true},
      {"released alone", 16, kObjectReleased, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gcLog().finalized.clear();
    void* p = vm().gcAlloc(c.size, type, {});
    flags(p) |= c.extra;
    gc().collect();
    EXPECT_EQ(isLive(p), c.survives);
    EXPECT_EQ(finalizedCount(p), c.survives ? 0u : 1u);
    if (c.survives) vm().gcFree(p);
  }
}

// Pins are counted: two disables and one enable leave one pin. p dies only after the second
// enable, and is finalized once.
TEST_F(GcCollect, PinsAreCountedAndOutliveAnExplicitFree) {
  VMObjectType* type = finalizedClass("Test.Thing", 16);
  void* p = object(type);
  vm().disableObject(p);
  vm().disableObject(p);
  vm().enableObject(p);
  gc().collect();
  EXPECT_TRUE(isLive(p)) << "one pin left";
  vm().enableObject(p);
  gc().collect();
  EXPECT_FALSE(isLive(p));
  EXPECT_EQ(finalizedCount(p), 1u);

  void* q = object(type);
  vm().disableObject(q);
  // gcFree finalizes and frees q even while it is pinned. The pin count for that address stays 1.
  vm().gcFree(q);
  EXPECT_EQ(finalizedCount(q), 1u) << "an explicit free finalizes even a pinned object";
  EXPECT_FALSE(isLive(q));
  EXPECT_EQ(gc().pinCount(q), 1u) << "the pin stays its holder's to take back";

  // The next object at that address, pinned by its own holder, outlives the first holder's unpin.
  // Pools hand freed blocks out again last: take blocks until the freed one comes back.
  void* next = nullptr;
  // Allocates up to 65536 blocks until q's address is handed out again, since a freed pool block
  // is reused last.
  for (int i = 0; i < (1 << 16) && next != q; ++i) next = object(type);
  ASSERT_EQ(next, q) << "the freed pool block is reused";
  vm().disableObject(next);
  // q's holder unpins the address, taking the count from 2 back to 1. next survives on its own
  // pin, and the finalize count for the address stays at the single explicit free.
  vm().enableObject(q);
  gc().collect();
  EXPECT_TRUE(isLive(next)) << "still held";
  EXPECT_EQ(finalizedCount(next), 1u) << "only the explicit free finalized";
  vm().enableObject(next);
  vm().enableObject(next);  // an unpin without a pin does nothing
  gc().collect();
  EXPECT_FALSE(isLive(next));
}

// An owned runner's registers count only once its owner is marked. ownerKept is pinned.
// middleOwner is reached through keptRunner, so chainRunner's registers reach deep.
TEST_F(GcCollect, OwnedRunnersCountOnlyThroughTheirOwners) {
  void* ownerKept = raw(8);
  void* ownerLost = raw(8);
  void* middleOwner = raw(8);
  vm().disableObject(ownerKept);
  VMRunner keptRunner(&vm(), 4);
  VMRunner lostRunner(&vm(), 4);
  VMRunner chainRunner(&vm(), 4);
  keptRunner.setOwner(VMObjectRef::make(ownerKept));
  lostRunner.setOwner(VMObjectRef::make(ownerLost));
  chainRunner.setOwner(VMObjectRef::make(middleOwner));
  // ownerKept's runner holds middleOwner; middleOwner's runner holds `deep`.
  void* viaKept = raw(8);
  void* viaLost = raw(8);
  void* deep = raw(8);
  VMRegister* keptUpper = keptRunner.allocUpper(16);
  keptUpper[0].setPointer(viaKept);
  keptUpper[1].setPointer(middleOwner);
  lostRunner.allocUpper(8)->setPointer(viaLost);
  chainRunner.allocUpper(8)->setPointer(deep);

  gc().collect();
  EXPECT_TRUE(isLive(viaKept));
  EXPECT_TRUE(isLive(middleOwner));
  EXPECT_TRUE(isLive(deep)) << "reached through a chain of owned runners";
  EXPECT_FALSE(isLive(viaLost));
  EXPECT_FALSE(isLive(ownerLost));
  // Nothing reaches ownerLost, so lostRunner is never scanned and viaLost dies. lostRunner keeps
  // its deferred-mark flag while the marked owners' runners have theirs cleared.
  EXPECT_TRUE(lostRunner.deferredMark()) << "a runner whose owner stayed unmarked keeps its flag";
  EXPECT_FALSE(keptRunner.deferredMark());
  EXPECT_FALSE(chainRunner.deferredMark());
}

TEST_F(GcCollect, WideGraphsOverflowTheMarkStackAndAreRescanned) {
  // A pool table with a single entry replaces the default before any allocation.
  static constexpr VMPoolEntry kPools[] = {{8, 16384}};
  static constexpr VMPoolTable kTable = {1, kPools};
  settings.setPoolTable(kTable);
  // A pinned array of 6000 nodes, each pointing to its own leaf. Marking is expected to overflow
  // the mark stack and recover by rescanning, with no leaf lost.
  constexpr int kWide = 6000;
  void** wide = static_cast<void**>(raw(kWide * 8));
  vm().disableObject(wide);
  std::vector<void*> leaves;
  for (int i = 0; i < kWide; ++i) {
    void** node = static_cast<void**>(raw(8));
    wide[i] = node;
    leaves.push_back(raw(8));
    node[0] = leaves.back();
  }
  gc().collect();
  int lost = 0;
  for (void* leaf : leaves) lost += !isLive(leaf);
  EXPECT_EQ(lost, 0);
  // After unpinning, one collection frees all 12001 blocks.
  vm().enableObject(wide);
  gc().collect();
  EXPECT_EQ(heap().allocNum(), 0u);
}

// executeCount counts calls to collect(). After two collections, prevElapsedFrame is 1 and
// prevGCTime reads 0.
TEST_F(GcCollect, StatisticsCountCollections) {
  const VMGcHeap::Statistics& stats = gc().statistics();
  EXPECT_EQ(stats.executeCount, 0u);
  EXPECT_EQ(stats.prevElapsedFrame, 0u);
  gc().collect();
  gc().collect();
  EXPECT_EQ(stats.executeCount, 2u);
  EXPECT_EQ(stats.prevGCTime, 0.0f);
  EXPECT_EQ(stats.prevElapsedFrame, 1u);
}

}  // namespace
