/*
 * Checks zem::util::FixedArray, a fixed-capacity array with a live count: pushes and inserts that
 * don't fit or land out of range change nothing, removal shifts later entries down, at() reaches
 * live entries and slot() any storage slot. live copies the live range for comparison, and full123
 * builds a full three-slot array.
 */
#include <gtest/gtest.h>

#include <vector>

#include "zem/util/FixedArray.h"

using zem::util::FixedArray;

namespace {
template <int N>
std::vector<int> live(const FixedArray<int, N>& a) {
  return std::vector<int>(a.begin(), a.end());
}

FixedArray<int, 3> full123() {
  FixedArray<int, 3> a;
  a.push(1);
  a.push(2);
  a.push(3);
  return a;
}
}  // namespace

TEST(FixedArray, StartsEmptyWithZeroedSlots) {
  FixedArray<int, 4> a;
  EXPECT_EQ(a.count(), 0);
  EXPECT_FALSE(a.isFull());
  // Fresh slots read zero, and pointer slots read null.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(*a.slot(i), 0);
  FixedArray<int*, 2> p;
  EXPECT_EQ(*p.slot(1), nullptr);
}

TEST(FixedArray, FullArrayRefusesPushAndInsert) {
  auto a = full123();
  EXPECT_TRUE(a.isFull());
  a.push(4);
  a.insert(0, 4);
  EXPECT_EQ(live(a), (std::vector<int>{1, 2, 3}));
}

TEST(FixedArray, RemoveAtShiftsDownAndLeavesTheVacatedSlot) {
  auto a = full123();
  a.removeAt(0);
  EXPECT_EQ(live(a), (std::vector<int>{2, 3}));
  // Only the count shrinks; slot 2 still holds the shifted-away 3.
  EXPECT_EQ(*a.slot(2), 3);
}

TEST(FixedArray, InsertAndRemoveOnTwoEntries) {
  struct Case {
    const char* what;
    void (*op)(FixedArray<int, 3>&);
    std::vector<int> expected;
  } cases[] = {
      {"insert(1, 9)", [](FixedArray<int, 3>& a) { a.insert(1, 9); }, {2, 9, 3}},
      {"insert(2, 9) appends", [](FixedArray<int, 3>& a) { a.insert(2, 9); }, {2, 3, 9}},
      {"insert(0, 9)", [](FixedArray<int, 3>& a) { a.insert(0, 9); }, {9, 2, 3}},
      {"insert(3, 9) beyond count", [](FixedArray<int, 3>& a) { a.insert(3, 9); }, {2, 3}},
      {"insert(-1, 9)", [](FixedArray<int, 3>& a) { a.insert(-1, 9); }, {2, 3}},
      {"removeAt(2) at count", [](FixedArray<int, 3>& a) { a.removeAt(2); }, {2, 3}},
      {"removeAt(-1)", [](FixedArray<int, 3>& a) { a.removeAt(-1); }, {2, 3}},
      {"removeAt(1)", [](FixedArray<int, 3>& a) { a.removeAt(1); }, {2}},
      {"insert of an own entry", [](FixedArray<int, 3>& a) { a.insert(0, a.at(1)); }, {3, 2, 3}},
  };
  // Each case starts from [2,3] with one slot free, and insert accepts indexes 0..count, with 2
  // appending. Inserting a copy of entry 1 gives [3,2,3], so the value is taken before the shift.
  for (const auto& c : cases) {
    auto a = full123();
    a.removeAt(0);
    c.op(a);
    EXPECT_EQ(live(a), c.expected) << c.what;
  }
}

TEST(FixedArray, IndexOfContainsAndClear) {
  FixedArray<int, 5> a;
  for (int v : {4, 7, 4}) a.push(v);
  EXPECT_EQ(a.indexOf(4), 0);
  EXPECT_EQ(a.indexOf(7), 1);
  EXPECT_EQ(a.indexOf(8), -1);
  EXPECT_TRUE(a.contains(7));
  a.removeAt(2);
  EXPECT_FALSE(a.contains(5));
  EXPECT_EQ(a.indexOf(4), 0);
  a.clear();
  EXPECT_EQ(a.count(), 0);
  EXPECT_EQ(a.indexOf(4), -1);  // the slots keep their values but are no longer live
}

using FixedArrayDeathTest = ::testing::Test;

TEST_F(FixedArrayDeathTest, AtAndSlotStopOnABadIndex) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto a = full123();
  a.removeAt(2);
  // at() allows 0..count-1 and slot() allows 0..capacity-1; the message names the index and the
  // range.
  EXPECT_DEATH(a.at(2), "index 2 out of range 0..1");
  EXPECT_DEATH(a.at(-1), "index -1 out of range");
  EXPECT_DEATH(a.slot(3), "index 3 out of range 0..2");
  EXPECT_EQ(*a.slot(2), 3);
}
