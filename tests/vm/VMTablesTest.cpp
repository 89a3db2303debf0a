/*
 * Tests the VM's hash map and fixed-capacity array. The map grows when an insert brings its insert
 * count up to its bucket count, and rewriting one key counts as an insert; the array refuses
 * appends past capacity with a report and destroys its records in reverse order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "VmFixture.h"
#include "talavm/VMArray.h"
#include "talavm/VMHashMap.h"

namespace {

using vmtest::events;

class VMTables : public vmtest::VmTest {
protected:
  talavm::IAllocator* alloc() { return &settings.allocator(); }
};

TEST_F(VMTables, MapGrowsOnTheInsertThatReachesItsBucketCount) {
  for (bool sameKey : {false, true}) {
    SCOPED_TRACE(sameKey ? "one key rewritten" : "distinct keys");
    talavm::VMHashMap map(alloc(), 4);
    for (std::uint32_t i = 0; i < 3; ++i) map.insert(sameKey ? 7 : 100 + i, i);
    EXPECT_EQ(map.bucketCount(), 4u);
    // Three inserts into 4 buckets stay below the limit; the fourth reaches it and doubles the map
    // to 8 buckets, after which the count restarts at the number of entries moved: 1 when one key
    // was rewritten, 4 otherwise.
    map.insert(sameKey ? 7 : 103, 3);
    EXPECT_EQ(map.bucketCount(), 8u);
    EXPECT_EQ(map.insertCount(), sameKey ? 1u : 4u);  // counting starts again from the entries moved
    if (sameKey) {
      ASSERT_NE(map.find(7), nullptr);
      EXPECT_EQ(map.find(7)->value, 3u);
    } else {
      for (std::uint32_t i = 0; i < 4; ++i) {
        ASSERT_NE(map.find(100 + i), nullptr) << i;
        EXPECT_EQ(map.find(100 + i)->value, i);
      }
    }
  }
}

TEST_F(VMTables, MapKeepsEveryEntryAcrossManyGrowths) {
  talavm::VMHashMap map(alloc(), 0);  // 0 buckets builds one
  EXPECT_EQ(map.bucketCount(), 1u);
  int values[1000];
  // The multiplier is odd, so i * 2654435761 modulo 2^32 gives 1000 distinct keys; growth by
  // doubling from 1 bucket ends at 1024.
  for (std::uint32_t i = 0; i < 1000; ++i) map.insertPointer(i * 2654435761u, &values[i]);
  EXPECT_EQ(map.bucketCount(), 1024u);
  for (std::uint32_t i = 0; i < 1000; ++i) EXPECT_EQ(map.findPointer<int>(i * 2654435761u), &values[i]);
  EXPECT_EQ(map.find(1), nullptr);
  EXPECT_EQ(map.findPointer<int>(1), nullptr);
}

struct Logged {
  explicit Logged(int id) : id(id) {}
  // Logs its id on destruction so the test can check the order.
  ~Logged() { order().push_back(id); }
  static std::vector<int>& order() {
    static std::vector<int> list;
    return list;
  }
  int id;
};

TEST_F(VMTables, ArrayRefusesPastCapacityAndDestroysLastFirst) {
  Logged::order().clear();
  {
    talavm::VMArray<Logged> array(alloc(), 2);
    EXPECT_TRUE(array.append(talavm::createRecord<Logged>(alloc(), 1)));
    EXPECT_TRUE(array.append(talavm::createRecord<Logged>(alloc(), 2)));
    Logged* third = talavm::createRecord<Logged>(alloc(), 3);
    EXPECT_FALSE(array.append(third));
    EXPECT_EQ(array.count(), 2u);
    ASSERT_EQ(events().size(), 2u);
    EXPECT_EQ(events()[0].level, 1u);
    EXPECT_EQ(events()[0].text, "VMArray: Over capacity 2");
    EXPECT_EQ(events()[1].what, "error hook");
    // The refused record stays the caller's; destroying it here puts 3 first in the order, then
    // the array destroys 2 and 1, last appended first.
    talavm::destroyRecord(alloc(), third);  // refused: still the caller's
    EXPECT_EQ(array[1]->id, 2);
  }
  EXPECT_EQ(Logged::order(), (std::vector<int>{3, 2, 1}));
}

}  // namespace
