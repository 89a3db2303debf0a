// Counters of a stored record that already stand at the int32 limit: the record passes its checksum,
// so the manager adopts them, and counting on must stay at the limit instead of wrapping.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

#include "ServiceFixture.h"
#include "save/Manager.h"
#include "save/SaveData.h"

namespace {

using save::Manager;
using save::SaveData;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

class SaveCounterLimitTest : public servicestest::ServiceTest {
protected:
  // Stores a valid record under "r0", as this program writes it.
  void storeRecord(SaveData record) {
    record.isValid = true;
    record.serial = 1;
    record.calcChecksum();
    cocos2d::Data bytes;
    bytes.copy(reinterpret_cast<const unsigned char*>(&record), sizeof record);
    store()->setDataForKey("r0", bytes);
  }
};

TEST_F(SaveCounterLimitTest, CountersAtTheLimitStayThere) {
  struct Row {
    const char* name;
    void (*atLimit)(save::CommonData&);
    std::function<std::int32_t(Manager&)> countOn;  // counts once and answers the counter
  };
  const Row rows[] = {
      {"medalCount", [](save::CommonData& c) { c.medalCount = kMax; },
       [](Manager& m) {
         m.setChallengeMedalGet(0, 0);
         return m.medalCount();
       }},
      {"costumeCount", [](save::CommonData& c) { c.costumeCount = kMax; },
       [](Manager& m) {
         m.setGetCostume(3);
         return m.record().common.costumeCount;
       }},
      {"stageUnlockPageMax", [](save::CommonData& c) { c.stageUnlockLevel = c.stageUnlockReached = kMax; },
       [](Manager& m) { return m.stageUnlockPageMax(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SaveData record{};
    record.setDefault();
    row.atLimit(record.common);
    storeRecord(record);
    Manager m;
    ASSERT_EQ(m.record().serial, 1u) << "the stored record is adopted";
    EXPECT_EQ(row.countOn(m), kMax);
  }
}

}  // namespace
