/*
 * Turns a layout node's name into an actor kind for a stage group by searching the name for known
 * name parts. A few special names are checked first, in a fixed order, and apply in every group:
 * the player start, the excluded "BgAtari_" nodes and the costume-bound "Mofu_1" node. After that,
 * the group's own table is scanned row by row and the first row whose part occurs in the name
 * gives the kind. The same part can give different kinds in different groups, as "Client_" and
 * "Pedestal01_" do.
 */
#include <cstdint>
#include <cstring>
#include <iterator>

#include "mapdata/CurrentCostume.h"
#include "mapdata/PlacementData.h"

namespace mapdata {

namespace {

// A row matches when its name part occurs anywhere in the node name; the first match decides, so a
// part that contains another comes before it.
struct Row {
  // Searched as a plain substring and not as a prefix, so it can match anywhere in the node name.
  const char* part;
  std::int32_t kind;
};

// Points to one group's rows together with their count, so that kGroups can hold tables of
// different lengths.
struct Group {
  const Row* rows;
  std::size_t count;
};

// A "Mofu_1" node is placed, as kind 2030, only while the save reports this costume number.
constexpr std::int32_t kCostumeOfMofu = 23;
constexpr std::int32_t kMofuKind = 2030;

constexpr Row kGroup0[] = {
    {"Orange_", 1002}, {"OrangeBig_", 1003}, {"OrangeBox_", 1001}, {"GreenBox_", 1000}, {"Truck_", 10},
    {"TruckMove_", 11}, {"Farmer_", 2000}, {"Banjo_", 2002}, {"Daughter_", 2003}, {"Dog_", 2004},
    {"Mother_", 2005}, {"Rabbit_", 2006}, {"MovingCow_", 1010}, {"CowBrown_", 1011}, {"SittingCow_", 1012},
    {"Poop_", 1013}, {"FarmConveyor_", 555}, {"CowThief_", 1014},
};
constexpr Row kGroup1[] = {
    {"PropLiftL_", 530}, {"PropLiftR_", 531}, {"Seesaw01_", 12}, {"Seesaw02_", 13}, {"Seesaw03_", 14},
    {"Hat_", 1130}, {"Ball_", 1131}, {"RingMaster_", 2007}, {"Dolphin_", 2008},
};
// "PBoat_" comes before "Boat_", "KeySquid_" before "Squid_" and "KeyUrchin_" before "Urchin_",
// because in each pair the first name also contains the second part. For example, "PBoat_3" stops
// at "PBoat_" (15) instead of reaching "Boat_" (532).
constexpr Row kGroup2[] = {
    {"PSeesawBoat_", 16}, {"PBoat_", 15}, {"Boat_", 532}, {"WaterSurface_", 533}, {"FishA_", 1200},
    {"FishB_", 1201}, {"FishC_", 1202}, {"FishD_", 1203}, {"FishE_", 1204}, {"KeySquid_", 1206},
    {"Squid_", 1207}, {"Baggage_", 1208}, {"Barrel_", 1209}, {"Basket_", 1210}, {"ChainContenna_", 1211},
    {"GlassFloat_", 1212}, {"KeyUrchin_", 1213}, {"Urchin_", 1214}, {"Octopus_", 2009}, {"Captain_", 2010},
    {"SeagullA_", 2012}, {"SeagullB_", 2013}, {"FishGenerator_", 534}, {"KeySquidGenerator_", 536},
    {"SquidGenerator_", 537},
};
constexpr Row kGroup3[] = {
    {"Pedestal00_", 17}, {"Pedestal01_", 18}, {"Pedestal02_", 19}, {"HintArt00_", 538}, {"HintArt01_", 539},
    {"HintArt02_", 540}, {"Prop00_", 1300}, {"Prop01_", 1301}, {"Prop02_", 1302}, {"Prop03_", 1303},
    {"Prop14_", 1304}, {"Prop15_", 1305}, {"Prop04_", 1306}, {"Prop05_", 1307}, {"Prop06_", 1308},
    {"Prop11_", 1309}, {"Prop12_", 1310}, {"Prop08_", 1311}, {"Prop07_", 1312}, {"Prop09_", 1313},
    {"Prop16_", 1314}, {"Prop10_", 1315}, {"Prop13_", 1316}, {"Client_", 2014}, {"Extra00_", 2015},
};
constexpr Row kGroup4[] = {
    {"CheerLeadingMat_", 20}, {"DohyouRing_", 21}, {"CheerLeaderHub_", 1400}, {"CheerLeaderLeft_", 1401},
    {"CheerLeaderRight_", 1402}, {"CheerLeaderSub_", 1403}, {"CheerLeaderTop_", 1404}, {"SwimmerBridge_", 1405},
    {"SwimmerMate_", 1406}, {"SwimmerTop_", 1407}, {"FloatBlue_", 1408}, {"FloatRed_", 1409},
    {"SumoChampion_", 1410}, {"SumoLeft_", 1411}, {"SumoRight_", 1412}, {"SumoChildSit_", 1413},
    {"SumoChildStand_", 1414}, {"CameraManPool_", 1416}, {"WaterSurface_", 541}, {"SumoWig_", 1415},
    {"PressScaffold_", 569},
};
constexpr Row kGroup5[] = {
    {"Pedestal01_", 22}, {"Pedestal02_", 23}, {"NinjaStar_", 542}, {"NinjaBomb_", 543},
    {"BrokenRockBig_", 546}, {"PillarHalf_", 1500}, {"Pediment_", 1501}, {"Pillar_", 1502},
    {"Entablature_", 1503}, {"Weight_", 1504}, {"HaniwaGod_", 1505}, {"RampartRight_", 1506},
    {"RampartLeft_", 1507}, {"ArchRight_", 1508}, {"ArchLeft_", 1509}, {"GableTop_", 1510},
    {"GableMiddle_", 1511}, {"Scaffold_", 1512}, {"Client_", 2017}, {"WorkerA_", 2018}, {"WorkerB_", 2019},
    {"ClientJapanism_", 2020}, {"WorkerAJapanism_", 2021}, {"WorkerBJapanism_", 2022},
};
constexpr Row kGroup6[] = {
    {"SaladBowl_", 24}, {"ParfaitCup_", 25}, {"Dish_", 26}, {"Bell_", 553}, {"Client_", 2023},
    {"BeltConveyor_", 552},
};
constexpr Row kGroup7[] = {
    {"Pedestal00_", 27}, {"Pedestal01_", 28}, {"DisplayChallenge01_", 556}, {"DisplayChallenge02_", 557},
    {"DisplayChallenge03_", 558}, {"VurkPropA_", 1700}, {"VurkPropB_", 1701}, {"VurkPropC_", 1702},
    {"VurkPropD_", 1703}, {"VurkPropE_", 1704}, {"VurkPropF_", 1705}, {"VurkPropG_", 1706},
    {"VurkPropH_", 1707}, {"VurkPropI_", 1708}, {"VurkPropJ_", 1709}, {"Client_", 2025}, {"KokeshiBig_", 1710},
    {"KokeshiSmall_", 1711}, {"VurkLiftL_", 559}, {"VurkLiftR_", 560}, {"NinjaStar_", 561},
};
constexpr Row kGroup8[] = {
    {"MoonPropA_", 1800}, {"MoonPropB_", 1801}, {"MoonPropC_", 1802}, {"MoonPropD_", 1803},
    {"MoonPropE_", 1804}, {"MoonStoneA_", 1805}, {"MoonStoneB_", 1806}, {"MoonHaniwa_", 1807},
    {"AlienPod_", 29}, {"Client_", 2028}, {"Alien_", 562}, {"AlienManager_", 564}, {"Boss_", 567},
};

// Indexed by stage group, so the valid groups are 0 to 8; actorKindOf rejects any other value
// before it indexes.
constexpr Group kGroups[] = {
    {kGroup0, std::size(kGroup0)}, {kGroup1, std::size(kGroup1)}, {kGroup2, std::size(kGroup2)},
    {kGroup3, std::size(kGroup3)}, {kGroup4, std::size(kGroup4)}, {kGroup5, std::size(kGroup5)},
    {kGroup6, std::size(kGroup6)}, {kGroup7, std::size(kGroup7)}, {kGroup8, std::size(kGroup8)},
};

// Case-sensitive, and it matches anywhere in the name: "Mofu_12" contains "Mofu_1" and "SumoWig_2"
// contains "SumoWig_".
bool contains(const char* name, const char* part) { return std::strstr(name, part) != nullptr; }

}  // namespace

std::int32_t PlacementData::actorKindOf(std::int32_t group, const char* name) {
  if (name == nullptr) return kNotPlaced;
  // Checked before the group range, so a start node gives kind 500 even when the group number is
  // invalid.
  if (contains(name, "PlayerStart_")) return kStartKind;
  if (contains(name, "BgAtari_")) return kNotPlaced;
  // Depends on the save. With no save manager the costume is -1, so the node is not placed. Like
  // the checks above, this test ignores the group.
  if (contains(name, "Mofu_1")) return currentCostume() == kCostumeOfMofu ? kMofuKind : kNotPlaced;
  if (group < 0 || group >= static_cast<std::int32_t>(std::size(kGroups))) return kNotPlaced;
  const Group& rows = kGroups[group];
  // Scans in table order and returns at the first hit, so a later row never overrides an earlier
  // one.
  for (std::size_t i = 0; i < rows.count; ++i) {
    if (contains(name, rows.rows[i].part)) return rows.rows[i].kind;
  }
  return kNotPlaced;
}

}  // namespace mapdata
