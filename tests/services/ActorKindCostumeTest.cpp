// The one actor kind that depends on the save: "Mofu_1" is placed only while costume 23 is worn.
#include <gtest/gtest.h>

#include "ServiceFixture.h"
#include "mapdata/PlacementData.h"
#include "save/Manager.h"

namespace {

using mapdata::PlacementData;

class ActorKindCostumeTest : public servicestest::ServiceTest {};

TEST_F(ActorKindCostumeTest, MofuNeedsCostume23) {
  EXPECT_EQ(PlacementData::actorKindOf(0, "Mofu_1"), 3000) << "no save manager";
  save::Manager manager;
  for (std::int32_t group : {0, 4, 8, 12, -1}) {
    manager.setCurrentCostume(23);
    EXPECT_EQ(PlacementData::actorKindOf(group, "Stage_Mofu_1"), 2030) << group;
    EXPECT_EQ(PlacementData::actorKindOf(group, "PlayerStart_Mofu_1"), 500) << "the start row comes first";
    manager.setCurrentCostume(22);
    EXPECT_EQ(PlacementData::actorKindOf(group, "Stage_Mofu_1"), 3000) << group;
  }
  manager.setCurrentCostume(23);
  EXPECT_EQ(PlacementData::actorKindOf(0, "Mofu_2"), 3000);
}

}  // namespace
