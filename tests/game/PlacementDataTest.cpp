// Stage placements read from written layouts: kinds, positions in metres, angles, scales, the order
// of the table, its limit, the start position and the two flags; and files that are no layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

#include "mapdata/PlacementData.h"
#include "support/csb/LayoutWriter.h"

namespace {

using csbsupport::Layout;
using csbsupport::Node;
using mapdata::PlacementData;

// The children are added to the root in the given order, so they are the layout's top-level nodes
// and keep their file order.
Layout layoutOf(const std::vector<Node>& children) {
  Layout layout;
  for (const Node& child : children) layout.root->add(child);
  return layout;
}

Node sprite(const std::string& name, float x = 0, float y = 0) { return csbsupport::sprite(name).at(x, y); }

class PlacementDataTest : public ::testing::Test {
protected:
  // data comes from PlacementData::New and goes back through PlacementData::Delete, so each test
  // owns one fresh table.
  void TearDown() override { PlacementData::Delete(data); }

  // The layout is serialized to bytes and read from memory. `into` lets a test fill a second table
  // without touching data.
  void read(std::int32_t group, const Layout& layout, PlacementData* into = nullptr) {
    const std::vector<std::uint8_t> bytes = csbsupport::writeLayout(layout);
    (into ? into : data)->initialize(group, bytes.data(), bytes.size(), "test.csb");
  }
  std::vector<std::int32_t> kinds() const {
    std::vector<std::int32_t> out;
    for (std::int32_t i = 0; i < data->count(); ++i) out.push_back(data->actorKind(i));
    return out;
  }

  PlacementData* data = PlacementData::New();
};

TEST_F(PlacementDataTest, StartPositionAndOnePlacement) {
  // The angle comes from the X skew, the scale from X: both Y values differ.
  Node truck = sprite("Truck_1", 140, 35).scaled(1.5f, 2.0f);
  truck.rotationSkew = {90, 30};
  read(0, layoutOf({sprite("Stage_PlayerStart_1", 70, 70), sprite("PlayerStart_2", 700, 1400), truck}));
  // With 70 pixels to a metre, the start comes out as 10, 20 from PlayerStart_2 at 700, 1400, not
  // from Stage_PlayerStart_1 at 70, 70. Likewise the truck at 140, 35 is at 2, 0.5.
  EXPECT_FLOAT_EQ(data->startPos().x, 10.0f);
  EXPECT_FLOAT_EQ(data->startPos().y, 20.0f);
  ASSERT_EQ(data->count(), 1);
  EXPECT_EQ(data->actorKind(0), 10);
  EXPECT_FLOAT_EQ(data->position(0).x, 2.0f);
  EXPECT_FLOAT_EQ(data->position(0).y, 0.5f);
  // The X skew of 90 degrees comes back as -pi/2 radians, negated and converted. The start sprites
  // are not placements, so the truck is the only entry.
  EXPECT_EQ(data->radAngle(0), -1.5707964f);
  EXPECT_FLOAT_EQ(data->scale(0), 1.5f);
  EXPECT_FALSE(data->isNeedGenerator());
  EXPECT_FALSE(data->isNeedCounter());
}

// Only Hat_1 is placed. The two plain nodes and the panel are not sprites, Seesaw03 is nested,
// Unknown has no kind, and BgAtari_Hat_1 does not match, so the name's start decides the kind.
TEST_F(PlacementDataTest, OnlyTopLevelSpritesWithKnownNamesArePlaced) {
  Node holder = csbsupport::node("Seesaw02_holder");
  holder.add(sprite("Seesaw03_nested"));
  read(1, layoutOf({csbsupport::node("Seesaw01_node"), holder, sprite("Unknown_1"), sprite("BgAtari_Hat_1"),
                    csbsupport::panel("Hat_panel"), sprite("Hat_1")}));
  EXPECT_EQ(kinds(), std::vector<std::int32_t>{1130});
}

TEST_F(PlacementDataTest, LowKindsGoInFrontInReverseOrder) {
  // A (12), B (1130), C (13), D (1131) give C, A, B, D.
  read(1, layoutOf({sprite("Seesaw01_A"), sprite("Hat_B"), sprite("Seesaw02_C"), sprite("Ball_D")}));
  // The high kinds keep their file order after the low ones.
  EXPECT_EQ(kinds(), (std::vector<std::int32_t>{13, 12, 1130, 1131}));
}

// 39 hats at x = i pixels plus a generator at the end make 40 sprites. position(31) being 31/70
// shows that the first 32 in file order are the ones kept.
TEST_F(PlacementDataTest, ThirtyTwoAtMostAndTheFlagsOfDroppedOnes) {
  std::vector<Node> children;
  for (int i = 0; i < 39; ++i) children.push_back(sprite("Hat_" + std::to_string(i), static_cast<float>(i)));
  children.push_back(sprite("PropLiftL_1"));
  read(1, layoutOf(children));
  EXPECT_EQ(data->count(), 32);
  EXPECT_FLOAT_EQ(data->position(31).x, 31.0f / 70.0f);
  EXPECT_TRUE(data->isNeedGenerator()) << "the dropped generator still counts";
  EXPECT_FALSE(data->isNeedCounter());
}

TEST_F(PlacementDataTest, GeneratorAndCounterKinds) {
  struct Case {
    std::int32_t group;
    const char* name;
    bool generator;
    bool counter;
  };
  // Kinds depend on the group as well as the name, so each case uses its own group and a fresh
  // table.
  const Case cases[] = {
      {0, "FarmConveyor_1", true, true},  {2, "FishGenerator_1", true, true}, {0, "MovingCow_1", true, false},
      {0, "CowBrown_1", true, false},     {1, "PropLiftR_1", true, false},    {6, "BeltConveyor_1", true, false},
      {2, "KeySquidGenerator_1", false, true}, {2, "SquidGenerator_1", false, true},
      {8, "AlienManager_1", false, true}, {8, "Boss_1", false, true},         {8, "Alien_1", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlacementData* one = PlacementData::New();
    read(c.group, layoutOf({sprite(c.name)}), one);
    EXPECT_EQ(one->count(), 1);
    EXPECT_EQ(one->isNeedGenerator(), c.generator);
    EXPECT_EQ(one->isNeedCounter(), c.counter);
    PlacementData::Delete(one);
  }
}

// A second read appends to the table instead of replacing it. Both low kinds (12) end up in front,
// and the high ones follow in reading order.
TEST_F(PlacementDataTest, ASecondReadAdds) {
  const Layout layout = layoutOf({sprite("Seesaw01_A"), sprite("Hat_B"), sprite("PropLiftL_1")});
  read(1, layout);
  read(1, layout);
  EXPECT_EQ(kinds(), (std::vector<std::int32_t>{12, 12, 1130, 530, 1130, 530}));
  EXPECT_TRUE(data->isNeedGenerator());
}

// The table has one entry, so index 1 is already outside it. Every outside index answers kind 3000
// and zeros.
TEST_F(PlacementDataTest, IndexesOutsideTheTable) {
  read(1, layoutOf({sprite("Hat_B", 7, 14)}));
  for (std::int32_t i : {-1, 1, 32, 1000}) {
    EXPECT_EQ(data->actorKind(i), 3000) << i;
    EXPECT_EQ(data->position(i).x, 0.0f);
    EXPECT_EQ(data->position(i).y, 0.0f);
    EXPECT_EQ(data->radAngle(i), 0.0f);
    EXPECT_EQ(data->scale(i), 0.0f);
  }
}

// A file that is missing, empty, damaged or foreign leaves the table as it was.
TEST_F(PlacementDataTest, FilesThatAreNoLayout) {
  // The directory name includes the process id, so concurrent runs do not share files.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("placement-test." + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const Layout layout = layoutOf({sprite("Seesaw01_A", 70, 140), sprite("PlayerStart_1", 70, 70)});
  ASSERT_TRUE(csbsupport::saveLayout(layout, (dir / "stage.csb").string()));
  data->initialize(1, (dir / "stage.csb").string().c_str());
  ASSERT_EQ(kinds(), std::vector<std::int32_t>{12});

  const std::vector<std::uint8_t> bytes = csbsupport::writeLayout(layout);
  // The inputs are an empty buffer, a foreign file header, all-0xFF bytes, truncations every 7
  // bytes from 4, and single-byte flips every 5 bytes. A damaged copy may still read, but never as
  // more than the one placement the good file has.
  std::vector<std::vector<std::uint8_t>> damaged = {
      {},
      {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13},
      std::vector<std::uint8_t>(64, 0xFF),
  };
  for (std::size_t cut = 4; cut < bytes.size(); cut += 7) damaged.emplace_back(bytes.begin(), bytes.begin() + cut);
  for (std::size_t at = 0; at < bytes.size(); at += 5) {
    std::vector<std::uint8_t> flipped = bytes;
    flipped[at] ^= 0x5A;
    damaged.push_back(flipped);
  }
  for (const auto& d : damaged) {
    PlacementData* other = PlacementData::New();
    // Copies keep each buffer on the heap at its own size, as a file read does.
    auto* copy = new std::uint8_t[d.size() + 1];
    std::copy(d.begin(), d.end(), copy);
    other->initialize(1, copy, d.size(), "damaged.csb");
    delete[] copy;
    EXPECT_LE(other->count(), 1);
    PlacementData::Delete(other);
  }
  // A missing path, a null path and an empty file all leave the table at {12} and the start at 1
  // metre from PlayerStart_1 at 70 pixels.
  data->initialize(1, (dir / "missing.csb").string().c_str());
  data->initialize(1, nullptr);
  {
    std::FILE* empty = std::fopen((dir / "empty.csb").string().c_str(), "wb");
    std::fclose(empty);
  }
  data->initialize(1, (dir / "empty.csb").string().c_str());
  EXPECT_EQ(kinds(), std::vector<std::int32_t>{12});
  EXPECT_FLOAT_EQ(data->startPos().x, 1.0f);
  std::filesystem::remove_all(dir);
}

}  // namespace
