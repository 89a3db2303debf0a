/*
 * Tests a first-fit heap laid over a 1024-byte array by reading its bytes directly. Each block
 * carries an 8-byte header (payload size, bit 0 set when in use) and a footer holding payload +
 * 16. The real blocks lie between a head sentinel at offset 0 and a back guard at the end. Free
 * blocks are chained through a link in their first payload word, starting from the head's link at
 * offset 8. A fresh heap is one free 944-byte block at offset 48. The tests cover rounding,
 * splitting, merging, first-fit order, refusals and reported bad frees.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "VmFixture.h"
#include "talavm/VMFirstFitHeap.h"

namespace {

using vmtest::events;

// One block as its tags describe it: payload is the header with its low three bits cleared, and
// inUse is header bit 0.
struct Block {
  std::uint64_t payload;
  bool inUse;
  bool operator==(const Block&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Block& b) {
  return os << (b.inUse ? "used " : "free ") << b.payload;
}

class FirstFitHeap : public vmtest::VmTest {
protected:
  static constexpr std::uint64_t kLength = 1024;

  // memcpy reads the 8-byte word at any byte offset without treating the char array as uint64_t
  // storage.
  std::uint64_t wordAt(std::uint64_t offset) const {
    std::uint64_t w;
    std::memcpy(&w, memory + offset, 8);
    return w;
  }

  // The real blocks between the two guards, in address order; checks that every footer matches.
  std::vector<Block> blocks() const {
    std::vector<Block> list;
    // Walks from offset 48, the first real block, to 1008, where the back guard starts; each step
    // skips header, payload and footer (payload + 16), so a fresh heap is 48 + 944 + 16 = 1008,
    // one block.
    for (std::uint64_t at = 48; at < kLength - 16;) {
      const std::uint64_t header = wordAt(at);
      const std::uint64_t payload = header & ~std::uint64_t{7};
      EXPECT_EQ(wordAt(at + payload + 8), payload + 16) << "footer of the block at " << at;
      list.push_back({payload, (header & 1) != 0});
      at += payload + 16;
    }
    return list;
  }

  // Free blocks in list order, from the head's next link back to the head.
  std::vector<std::uint64_t> freeList() const {
    std::vector<std::uint64_t> list;
    const auto* head = memory;
    const unsigned char* at;
    std::memcpy(&at, head + 8, sizeof at);
    // The cap of 100 keeps a cyclic or broken list from hanging the test.
    while (at != head && list.size() < 100) {
      list.push_back(static_cast<std::uint64_t>(at - memory));
      std::memcpy(&at, at + 8, sizeof at);
    }
    return list;
  }

  std::uint64_t payloadOf(const void* p) const {
    // The header sits 8 bytes before a payload address.
    return wordAt(static_cast<const unsigned char*>(p) - memory - 8) & ~std::uint64_t{7};
  }

  // Aligned so payloads at offsets that are multiples of 8 are also 8-byte aligned in memory, as
  // RequestsRoundToEight checks.
  alignas(8) unsigned char memory[kLength] = {};
  talavm::VMFirstFitHeap heap{memory, kLength};
};

TEST_F(FirstFitHeap, FreshHeapIsOneFreeBlockThatCanBeTakenWhole) {
  // 1024 less the 48 bytes before the first header, its own 16 bytes of tags and the 16-byte back
  // guard leaves 944.
  EXPECT_EQ(blocks(), (std::vector<Block>{{944, false}}));
  EXPECT_EQ(freeList(), (std::vector<std::uint64_t>{48}));
  void* all = heap.alloc(944);
  EXPECT_EQ(all, memory + 56);
  EXPECT_EQ(heap.alloc(1), nullptr);
  EXPECT_EQ(heap.liveCount(), 1u);
  heap.free(all);
  EXPECT_EQ(blocks(), (std::vector<Block>{{944, false}}));
  EXPECT_EQ(heap.liveCount(), 0u);
}

TEST_F(FirstFitHeap, RequestsRoundToEightWithSixteenAtLeast) {
  const struct {
    std::uint64_t request;
    std::uint64_t payload;
  } cases[] = {{0, 16}, {1, 16}, {15, 16}, {16, 16}, {17, 24}, {24, 24}, {25, 32}};
  for (const auto& c : cases) {
    void* p = heap.alloc(c.request);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 8, 0u);
    EXPECT_EQ(payloadOf(p), c.payload) << c.request;
  }
}

TEST_F(FirstFitHeap, SplitsOnlyWhenTheRestMakesAFreeBlock) {
  // Carve the fresh block so that a free block of a chosen payload sits between used ones.
  for (std::uint64_t hole : {40u, 48u}) {
    SCOPED_TRACE(hole);
    alignas(8) unsigned char local[kLength];
    talavm::VMFirstFitHeap h(local, kLength);
    void* a = h.alloc(16);
    void* gap = h.alloc(hole);
    void* c = h.alloc(16);
    ASSERT_TRUE(a && gap && c);
    h.free(gap);
    void* p = h.alloc(16);
    EXPECT_EQ(p, gap) << "the most recently freed block comes first";
    std::uint64_t payload;
    std::memcpy(&payload, static_cast<unsigned char*>(p) - 8, 8);
    if (hole == 40) {
      EXPECT_EQ(payload & ~7ull, 40u) << "remainder of 24 is below 32: taken whole";
    } else {
      EXPECT_EQ(payload & ~7ull, 16u);
      std::uint64_t restHeader;
      // p + 16 is the used block's footer; the word after it is the header of the split-off rest.
      std::memcpy(&restHeader, static_cast<unsigned char*>(p) + 16 + 8, 8);
      EXPECT_EQ(restHeader, 16u) << "a free block of 32 bytes total";
    }
  }
}

TEST_F(FirstFitHeap, FreeCoalescesInEveryOrder) {
  void* before = heap.alloc(16);
  void* a = heap.alloc(16);
  void* b = heap.alloc(24);
  void* c = heap.alloc(32);
  void* after = heap.alloc(16);
  ASSERT_TRUE(before && a && b && c && after);
  // Freeing a and c first leaves b with a free neighbour on each side.
  heap.free(a);
  heap.free(c);
  EXPECT_EQ(heap.liveCount(), 3u);
  heap.free(b);  // both neighbours free: one block over all three
  const std::vector<Block> expected = {
      {16, true}, {16 + 24 + 32 + 32, false}, {16, true}, {944 - 5 * 16 - 16 - 16 - 24 - 32 - 16, false}};
  EXPECT_EQ(blocks(), expected);
  EXPECT_EQ(freeList().size(), 2u);
  EXPECT_EQ(freeList().front(), 48u + 32) << "merged block inserted at the front";

  heap.free(before);  // successor free
  heap.free(after);   // predecessor and successor free
  EXPECT_EQ(blocks(), (std::vector<Block>{{944, false}}));
  EXPECT_EQ(freeList(), (std::vector<std::uint64_t>{48}));
  EXPECT_EQ(heap.liveCount(), 0u);
}

TEST_F(FirstFitHeap, FirstFitTakesTheFirstListedBlockThatIsLargeEnough) {
  void* small = heap.alloc(16);
  void* sep1 = heap.alloc(16);
  void* large = heap.alloc(64);
  void* sep2 = heap.alloc(16);
  ASSERT_TRUE(small && sep1 && large && sep2);
  heap.free(large);
  heap.free(small);  // list: small, large, rest of the heap
  EXPECT_EQ(heap.alloc(40), large) << "small is too small, large is next";
  EXPECT_EQ(heap.alloc(8), small);
}

TEST_F(FirstFitHeap, RefusesWhatCannotFit) {
  EXPECT_EQ(heap.alloc(945), nullptr);
  EXPECT_EQ(heap.alloc(kLength), nullptr);
  // Rounding either value up by adding 7 would wrap past 2^64 to a tiny size.
  EXPECT_EQ(heap.alloc(~std::uint64_t{0}), nullptr) << "rounding must not wrap to a small request";
  EXPECT_EQ(heap.alloc(~std::uint64_t{0} - 6), nullptr);
  EXPECT_EQ(blocks(), (std::vector<Block>{{944, false}}));
  // A plain refusal returns null without writing any event.
  EXPECT_TRUE(events().empty());
}

TEST_F(FirstFitHeap, BadFreesAreReportedAndChangeNothing) {
  void* a = heap.alloc(32);
  void* b = heap.alloc(32);
  void* c = heap.alloc(32);
  heap.free(a);
  const std::vector<Block> layout = blocks();

  int elsewhere = 0;
  const struct {
    void* address;
    const char* problem;
  } cases[] = {
      {&elsewhere, "Not in this heap"},
      {memory + 8, "Not in this heap"},                                     // the head sentinel
      {memory + kLength - 8, "Not in this heap"},                           // the back guard
      {static_cast<unsigned char*>(b) + 4, "Not in this heap"},             // misaligned
      {a, "Block not in use"},                                               // freed twice
      {static_cast<unsigned char*>(b) + 8, "Block not in use"},             // inside a payload of zeros
  };
  // Each bad free writes two events, the first at level 1 naming the problem, and leaves the heap
  // as it was.
  for (const auto& c : cases) {
    events().clear();
    heap.free(c.address);
    ASSERT_EQ(events().size(), 2u);
    EXPECT_EQ(events()[0].level, 1u);
    EXPECT_NE(events()[0].text.find(c.problem), std::string::npos) << events()[0].text;
  }

  // A payload overrun that breaks the next block's header, and a broken footer.
  std::uint64_t saved;
  unsigned char* cHeader = static_cast<unsigned char*>(c) - 8;
  std::memcpy(&saved, cHeader, 8);
  // A header claiming 512 bytes puts the expected footer far past c's real one at payload + 32, so
  // the tags disagree.
  const std::uint64_t broken = 512 | 1;
  std::memcpy(cHeader, &broken, 8);
  events().clear();
  heap.free(c);
  ASSERT_FALSE(events().empty());
  EXPECT_NE(events()[0].text.find("Broken block tags"), std::string::npos);
  std::memcpy(cHeader, &saved, 8);

  // b's payload is 32 bytes, so its footer starts right after it.
  unsigned char* bFooter = static_cast<unsigned char*>(b) + 32;
  std::memcpy(&saved, bFooter, 8);
  const std::uint64_t wrong = 8;
  std::memcpy(bFooter, &wrong, 8);
  events().clear();
  heap.free(c);  // c's predecessor footer is broken: c must not merge through it
  heap.free(b);
  // Two reports of two events each: one for c's broken predecessor footer, one for b's own.
  ASSERT_EQ(events().size(), 4u);
  EXPECT_NE(events()[0].text.find("Broken block tags"), std::string::npos);
  EXPECT_NE(events()[2].text.find("Broken block tags"), std::string::npos);
  std::memcpy(bFooter, &saved, 8);

  // The refused frees changed nothing: a is still free, b and c still in use.
  EXPECT_EQ(blocks(), layout);
  EXPECT_EQ(heap.liveCount(), 2u);
  heap.free(b);
  // With a free and b merged into it, freeing c joins everything back into the single 944-byte
  // block.
  heap.free(c);
  EXPECT_EQ(blocks(), (std::vector<Block>{{944, false}}));
}

}  // namespace
