/*
 * Checks the collector's object heap through the GcTest fixture: how the host pool table is carved
 * from one buffer, which block class a request size picks, when a request spills to a large block
 * taken from the host heap, and when allocation collects first. Tests read the heap's counters
 * (pool use, large bytes and budget, collections) and the fixture's log of host heap requests.
 * disableObject pins blocks so they survive the collections that later requests start, and gcFree
 * returns them at once.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "GcFixture.h"

namespace {

using namespace talavm;
using vmtest::gcLog;

class ObjectHeap : public vmtest::GcTest {};

TEST_F(ObjectHeap, HostPoolsAreCarvedFromOneBuffer) {
  const VMBlockPoolSet& pools = heap().pools();
  ASSERT_EQ(pools.count(), 7u);
  // Worked total: 24·512 + 32·384 + 48·384 + 80·384 + 144·256 + 272·64 + 528·12 = 134336 bytes,
  // one buffer.
  EXPECT_EQ(pools.totalBytes(), 134336u);
  ASSERT_FALSE(gcLog().heapRequests.empty());
  EXPECT_EQ(gcLog().heapRequests[0], 134336u) << "the pool buffer is the first heap request";
  const std::uint64_t blockSizes[] = {24, 32, 48, 80, 144, 272, 528};
  const std::uint64_t counts[] = {512, 384, 384, 384, 256, 64, 12};
  for (std::uint32_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pools.pool(i).blockSize, blockSizes[i]);
    EXPECT_EQ(pools.pool(i).blockCount, counts[i]);
    EXPECT_EQ(pools.pool(i).usedCount, 0u);
    if (i > 0) {
      // The pools are contiguous: each one starts where the previous one ends.
      EXPECT_EQ(pools.pool(i).start, pools.pool(i - 1).end);
    }
  }
}

TEST_F(ObjectHeap, DefaultPoolTableNeedsItsOwnBufferSize) {
  settings.setPoolTable(TalaSetting::defaultPoolTable());
  EXPECT_EQ(heap().pools().totalBytes(), 14560u);
}

TEST_F(ObjectHeap, RequestSizesPickTheSmallestClassOrALargeBlock) {
  const struct {
    std::uint64_t size;
    std::int32_t pool;  // -1: large block
  } cases[] = {{0, 0}, {1, 0}, {8, 0}, {9, 1}, {16, 1}, {17, 2}, {100, 4}, {512, 6}, {513, -1}};
  vm();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    gcLog().heapRequests.clear();
    const std::uint32_t slowBefore = heap().allocSlowNum();
    void* p = raw(c.size);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(heap().pools().poolOf(p), c.pool < 0 ? nullptr : &heap().pools().pool(c.pool));
    if (c.pool < 0) {
      EXPECT_EQ(heap().allocSlowNum(), slowBefore + 1);
      ASSERT_EQ(gcLog().heapRequests.size(), 1u);
      // A large block asks the host for the request plus 40 bytes, e.g. 513 asks for 553.
      EXPECT_EQ(gcLog().heapRequests[0], c.size + 40);
      EXPECT_EQ(flags(p), kObjectInUse | kObjectLarge | kObjectRaw);
    } else {
      EXPECT_TRUE(gcLog().heapRequests.empty());
      EXPECT_EQ(flags(p), kObjectInUse | kObjectRaw);
    }
    // For a raw block the header's type word holds the requested size, not a type record.
    EXPECT_EQ(VMObjectHeader::of(p)->type, c.size) << "a raw block keeps its requested size";
  }
}

TEST_F(ObjectHeap, PayloadsAreZeroedAndTypedHeadersNameTheirType) {
  VMObjectType* type = finalizedClass("Test.Thing", 24);
  void* p = object(type);
  // The 0xAB fill is freed back, so the next 24-byte payload, whichever block it is, would show
  // the dirt if allocation did not zero it.
  std::memset(p, 0xAB, 24);
  vm().gcFree(p);
  void* q = raw(24);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(static_cast<unsigned char*>(q)[i], 0) << i;
  void* typed = object(type);
  // A typed object lacks kObjectRaw, and its header points at its type record.
  EXPECT_EQ(flags(typed), kObjectInUse);
  EXPECT_EQ(VMObjectHeader::of(typed)->objectType(), type);
  EXPECT_EQ(VMObjectRef::make(typed).type(), type);
}

// A single pool of four 8-byte blocks, so the order of reuse is easy to trace.
constexpr VMPoolEntry kFourEights[] = {{8, 4}};
constexpr VMPoolTable kFourEightsTable = {1, kFourEights};

TEST_F(ObjectHeap, FreedBlocksAreReusedAfterTheBlocksFreeBeforeThem) {
  settings.setPoolTable(kFourEightsTable);
  const VMBlockPool& pool = heap().pools().pool(0);
  // Payloads sit 16 bytes into each block.
  auto blockPayload = [&](int i) { return static_cast<void*>(pool.start + i * pool.blockSize + 16); };
  void* b1 = raw(8);
  void* b2 = raw(8);
  EXPECT_EQ(b1, blockPayload(0));
  EXPECT_EQ(b2, blockPayload(1));
  vm().gcFree(b1);
  vm().gcFree(b2);
  std::vector<void*> taken;
  for (int i = 0; i < 4; ++i) {
    taken.push_back(raw(8));
    vm().disableObject(taken.back());
  }
  // Never-used blocks 2 and 3 come first; the freed b1 and b2 follow in the order they were freed.
  EXPECT_EQ(taken, (std::vector<void*>{blockPayload(2), blockPayload(3), b1, b2}));
  EXPECT_EQ(collections(), 1u) << "taking the last free block collects first";
  EXPECT_EQ(pool.usedCount, 4u);
  EXPECT_EQ(pool.freeHead, nullptr);
  EXPECT_EQ(pool.freeTail, nullptr);
}

TEST_F(ObjectHeap, LastBlockOfAPoolCollectsThenAFullPoolGoesLarge) {
  // 511 of the 512 smallest blocks held by a pinned table.
  void** table = static_cast<void**>(raw(511 * 8));
  vm().disableObject(table);
  for (int i = 0; i < 511; ++i) table[i] = raw(8);
  EXPECT_EQ(heap().pools().pool(0).usedCount, 511u);
  const std::uint32_t before = collections();
  void* last = raw(8);
  EXPECT_EQ(collections(), before + 1) << "one block left: collect first";
  EXPECT_EQ(heap().pools().poolOf(last), &heap().pools().pool(0));
  vm().disableObject(last);

  gcLog().heapRequests.clear();
  const std::uint64_t budget = heap().largeBudget();
  void* spilled = raw(1);
  EXPECT_EQ(collections(), before + 1) << "a full pool is no reason to collect";
  EXPECT_EQ(heap().pools().poolOf(spilled), nullptr);
  // With pool 0 full, one byte spills to a large block of 1 + 40 = 41 bytes, which fits the budget
  // and leaves it unchanged.
  EXPECT_EQ(gcLog().heapRequests, std::vector<std::uint64_t>{41});
  EXPECT_EQ(heap().largeBudget(), budget);
}

TEST_F(ObjectHeap, LargeBudgetCollectsAndDoubles) {
  struct Step {
    std::uint64_t size;
    bool keep;
  };
  const struct {
    const char* name;
    std::vector<Step> steps;
    std::uint32_t collections;
    std::uint64_t budget;
  } cases[] = {
      {"1000 on an empty heap", {{1000, true}}, 1, 2048},
      {"600 fits", {{600, true}}, 0, 1024},
      {"second 600 after an unreachable first", {{600, false}, {600, true}}, 1, 1024},
      {"second 600 after a reachable first", {{600, true}, {600, true}}, 1, 2048},
      {"need equal to the budget", {{984, true}}, 0, 1024},
      {"5000 doubles on the retries", {{5000, true}}, 1, 8192},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts on a fresh VM with an empty heap.
    core.reset();
    for (const Step& step : c.steps) {
      void* p = raw(step.size);
      ASSERT_NE(p, nullptr);
      if (step.keep) vm().disableObject(p);
    }
    EXPECT_EQ(collections(), c.collections);
    EXPECT_EQ(heap().largeBudget(), c.budget);
  }
}

TEST_F(ObjectHeap, LargeBytesFollowTheLiveLargeBlocks) {
  void* a = raw(600);
  vm().disableObject(a);
  void* b = raw(700);
  // Each large block counts its request plus 40: 640 + 740.
  EXPECT_EQ(heap().largeBytes(), 640u + 740u);
  EXPECT_EQ(heap().allocSlowNum(), 2u);
  vm().gcFree(a);
  EXPECT_EQ(heap().largeBytes(), 740u);
  vm().gcFree(b);
  EXPECT_EQ(heap().largeBytes(), 0u);
  EXPECT_EQ(heap().allocNum(), 0u);
  EXPECT_EQ(host.heap()->liveCount(), 1u) << "only the pool buffer is left in the host heap";
}

TEST_F(ObjectHeap, ExhaustedHeapCollectsRetriesAndReports) {
  // Far beyond anything the host heap can give: gcAlloc collects once, retries, then reports and
  // returns null.
  void* p = vm().gcAlloc(3000000, nullptr, {});
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(collections(), 1u);
  ASSERT_FALSE(reportTexts().empty());
  EXPECT_EQ(reportTexts().back(), "VMCore::gcAlloc(size, msgctx): Out of memory. -> size: 3000000");
  // The collector's own alloc fails the same way but adds no report.
  EXPECT_EQ(gc().alloc(3000000, nullptr), nullptr);
  EXPECT_EQ(reportTexts().size(), 1u) << "the collector itself does not report";
}

TEST_F(ObjectHeap, WithoutHeapAllocatorThereIsNoCollector) {
  // With no allocator the VM builds no collector, so gcAlloc reports and returns null.
  settings.setHeapAllocator(nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(vm().collector(), nullptr);
  EXPECT_EQ(vm().gcAlloc(8, nullptr, {}), nullptr);
  EXPECT_EQ(reportTexts(),
            std::vector<std::string>{"Heap Allocator not set. See 'TalaSetting::setHeapAllocator(alloc, free)'"});
  int x = 0;
  // With no collector these calls on a stack address only have to return.
  vm().disableObject(&x);
  vm().enableObject(&x);
  vm().gcFree(&x);
}

// Blocks from outside the heap range: the collector could never see references to them, and their
// start bits would lie outside the bitmap.
void* outsideAllocate(std::uint64_t bytes) { return std::malloc(bytes); }
void outsideFree(void* p) { std::free(p); }

TEST_F(ObjectHeap, BlocksOutsideTheHeapRangeAreRefused) {
  static std::uint64_t range[64];
  // malloc'd blocks lie outside the declared 64-word range, so the pool buffer is refused and no
  // class is built.
  settings.setHeapAllocator(&outsideAllocate, &outsideFree, range, sizeof range);
  EXPECT_EQ(heap().pools().count(), 0u) << "the pool buffer lies outside: no classes";
  EXPECT_EQ(vm().gcAlloc(8, nullptr, {}), nullptr);
  EXPECT_EQ(reportTexts().back(), "VMCore::gcAlloc(size, msgctx): Out of memory. -> size: 8");
  EXPECT_EQ(heap().allocNum(), 0u);
}

TEST_F(ObjectHeap, FreeIgnoresWhatIsNoLivePayload) {
  void* p = raw(16);
  // An address inside the payload and a null pointer are both ignored.
  vm().gcFree(static_cast<char*>(p) + 8);
  vm().gcFree(nullptr);
  EXPECT_TRUE(isLive(p));
  vm().gcFree(p);
  EXPECT_FALSE(isLive(p));
  vm().gcFree(p);
  // A 16-byte request lives in pool 1, whose count stays at zero after the second free.
  EXPECT_EQ(heap().pools().pool(1).usedCount, 0u) << "a second free changes nothing";
}

}  // namespace
