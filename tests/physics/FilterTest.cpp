/*
 * Tests how a body's shape settings become Box2D filter data: category, mask and group index at
 * creation, then changes made by switching contact off and on for the body or one shape, adding
 * contact category bits, ignoring and restoring categories, and setting groups. filterOf finds a
 * shape's fixture through shapeIndexOf and reads its filter. The table test compares each shape's
 * filter and the body's contact switch after an action. The last test drops a ball on a floor to
 * show the filter decides what it meets.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "PhysicsFixture.h"

namespace {

// The three b2Filter fields in Box2D's own types, so they compare directly with what the fixture
// holds.
struct ShapeFilter {
  uint16 category;
  uint16 mask;
  int16 group;
};

// Shape i's filter data as Box2D holds it.
ShapeFilter filterOf(const b2dw::Body& body, int32_t index) {
  // A missing index records a failure and returns all zeros, so the caller's checks fail rather
  // than crash.
  for (b2Fixture* f = body.b2body()->GetFixtureList(); f != nullptr; f = f->GetNext()) {
    if (body.shapeIndexOf(f) == index) {
      const b2Filter& data = f->GetFilterData();
      return {data.categoryBits, data.maskBits, data.groupIndex};
    }
  }
  ADD_FAILURE() << "no shape " << index;
  return {};
}

// Only the filter fields vary between calls; mass is fixed at 1.
b2dw::ShapeInfo filterInfo(int32_t category, int32_t ignore = 0, int32_t group = 0) {
  b2dw::ShapeInfo info;
  info.categoryBit = category;
  info.ignoreCategoryBits = ignore;
  info.groupIndex = group;
  info.mass = 1.0f;
  return info;
}

struct FilterCase {
  const char* name;
  // Shapes are added oldest first; index 0 is the last of them.
  std::vector<b2dw::ShapeInfo> shapes;
  std::function<void(b2dw::Body&)> act;
  std::vector<ShapeFilter> expected;  // by shape index
  bool enableContact;
};

using FilterTest = PhysicsFixture;

TEST_F(FilterTest, FilterOperationsChangeTheShapesFilterData) {
  // Case 1: category 0 takes the body's 4, and 0xFFFF & ~0x0006 = 0xFFF9. Case 2: of 0x18001 only
  // the low 16 bits, 0x8001, remain, read as signed -32767.
  const FilterCase cases[] = {
      {"category 0 takes the body's category; ignored bits leave the mask",
       {filterInfo(0, 0x0006, 3)}, [](b2dw::Body&) {}, {{4, 0xFFF9, 3}}, true},
      {"the group index is taken as 16 signed bits",
       {filterInfo(1, 0, -2), filterInfo(1, 0, 0x18001)}, [](b2dw::Body&) {}, {{1, 0xFFFF, -32767}, {1, 0xFFFF, -2}},
       true},
      {"disabling contact clears every category, enabling gives it back",
       {filterInfo(2), filterInfo(8)}, [](b2dw::Body& b) { b.setEnableContact(false); },
       {{0, 0xFFFF, 0}, {0, 0xFFFF, 0}}, false},
      {"off and on again restores every category",
       {filterInfo(2), filterInfo(8)},
       [](b2dw::Body& b) {
         b.setEnableContact(false);
         b.setEnableContact(true);
       },
       {{8, 0xFFFF, 0}, {2, 0xFFFF, 0}}, true},
      {"a shape switched off alone stays off",
       {filterInfo(2), filterInfo(8)},
       [](b2dw::Body& b) {
         // Shape 1's own switch outlives the body going off and on; only shape 0's 8 returns.
         b.setEachEnableContact(1, false);
         b.setEnableContact(false);
         b.setEnableContact(true);
       },
       {{8, 0xFFFF, 0}, {0, 0xFFFF, 0}}, true},
      {"the body's switch follows the shapes' flags alone",
       {filterInfo(2), filterInfo(8)},
       [](b2dw::Body& b) {
         b.setEnableContact(false);
         b.setEachEnableContact(1, false);  // shape 0's flag is still on: enabled again
         b.setEnableContact(true);          // so this changes nothing
       },
       {{0, 0xFFFF, 0}, {0, 0xFFFF, 0}}, true},
      {"a shape switched off can take a category of its own",
       {filterInfo(2)}, [](b2dw::Body& b) { b.setEachEnableContact(0, false, 8); }, {{8, 0xFFFF, 0}}, false},
      {"switched on again it gets its own category back",
       {filterInfo(2)},
       [](b2dw::Body& b) {
         // While off, the shape takes the given category 8 in place of its own 2 until it is
         // switched on again.
         b.setEachEnableContact(0, false, 8);
         b.setEachEnableContact(0, true);
       },
       {{2, 0xFFFF, 0}}, true},
      {"contact category bits join or leave every mask",
       {filterInfo(1, 0x00F0), filterInfo(1, 0x000F)},
       [](b2dw::Body& b) {
         // The masks start at 0xFF0F for index 1 and 0xFFF0 for index 0. Adding 0x0003 sets those
         // bits, and removing 0xC000 clears the top two: 0x3F0F and 0x3FF3.
         b.addContactCategoryBits(0x0003, true);
         b.addContactCategoryBits(0xC000, false);
       },
       {{1, 0x3FF3, 0}, {1, 0x3F0F, 0}}, true},
      {"ignoring categories on every shape or on one",
       {filterInfo(1), filterInfo(1)},
       [](b2dw::Body& b) {
         b.setIgnoreCategory(0x0002);
         // A per-shape ignore rebuilds that mask from 0xFFFF instead of adding to the 0x0002
         // above: 0xFFFF & ~0x0101 = 0xFEFE.
         b.setIgnoreCategory(1, 0x0101);
       },
       {{1, 0xFFFD, 0}, {1, 0xFEFE, 0}}, true},
      {"restoring gives back the masks recorded when the newest shape was added",
       {filterInfo(1, 0x0004), filterInfo(1, 0x0001)},
       [](b2dw::Body& b) {
         // Restore puts back the creation masks, 0xFFFE for index 0 and 0xFFFB for index 1,
         // undoing 0x00FF.
         b.setIgnoreCategory(0x00FF);
         b.restoreIgnoreCategory();
       },
       {{1, 0xFFFE, 0}, {1, 0xFFFB, 0}}, true},
      {"group index set and cleared",
       {filterInfo(1, 0, 5), filterInfo(1, 0, 6)},
       [](b2dw::Body& b) {
         // -7 reaches every shape before clearGroupIndex sets them all back to 0.
         b.setGroupIndex(-7);
         EXPECT_EQ(filterOf(b, 1).group, -7);
         b.clearGroupIndex();
       },
       {{1, 0xFFFF, 0}, {1, 0xFFFF, 0}}, true},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.name);
    // bodyInfo(4) gives the body category 4, and the last check shows no action changes it.
    b2dw::Body* body = dynamicBody({}, bodyInfo(4));
    for (const b2dw::ShapeInfo& info : c.shapes) {
      body->addCircleShape(0.5f, {}, info);
    }
    c.act(*body);
    for (size_t i = 0; i < c.expected.size(); ++i) {
      SCOPED_TRACE(i);
      ShapeFilter actual = filterOf(*body, static_cast<int32_t>(i));
      EXPECT_EQ(actual.category, c.expected[i].category);
      EXPECT_EQ(actual.mask, c.expected[i].mask);
      EXPECT_EQ(actual.group, c.expected[i].group);
    }
    EXPECT_EQ(body->isEnableContact(), c.enableContact);
    EXPECT_EQ(body->shapeCategory(), 4);
  }
}

TEST_F(FilterTest, RecordedMasksAreTakenWhenAShapeIsAdded) {
  b2dw::Body* body = dynamicBody();
  body->addCircleShape(0.5f, {}, filterInfo(1));
  EXPECT_EQ(body->ignoreCategory(0), 0xFFFF);
  body->setIgnoreCategory(0x0002);
  EXPECT_EQ(body->ignoreCategory(0), 0xFFFF);  // not recorded yet
  // Adding a shape records every shape's current mask, including shape 1's 0xFFFD from the ignore
  // above, while the new shape 0 records 0xFFFF.
  body->addCircleShape(0.5f, {}, filterInfo(1));
  body->setIgnoreCategory(0);
  body->restoreIgnoreCategory();
  EXPECT_EQ(filterOf(*body, 1).mask, 0xFFFD);
  EXPECT_EQ(body->ignoreCategory(1), 0xFFFD);
  EXPECT_EQ(filterOf(*body, 0).mask, 0xFFFF);
}

TEST_F(FilterTest, FlagsAndSensorsAreReadBack) {
  b2dw::Body* body = dynamicBody();
  body->addCircleShape(0.5f, {}, filterInfo(1));
  body->addCircleShape(0.5f, {}, filterInfo(1));
  EXPECT_TRUE(body->isEachEnableContact(1));
  body->setEachEnableContact(1, false);
  EXPECT_FALSE(body->isEachEnableContact(1));
  EXPECT_TRUE(body->isEachEnableContact(0));
  EXPECT_FALSE(body->isSensor());
  // setSensor(true) makes the body read as a sensor. The second body shows that one sensor shape
  // among solid ones is enough.
  body->setSensor(true);
  EXPECT_TRUE(body->isSensor());
  b2dw::ShapeInfo sensor = filterInfo(1);
  sensor.isSensor = true;
  b2dw::Body* other = dynamicBody();
  other->addCircleShape(0.5f, {}, filterInfo(1));
  other->addCircleShape(0.5f, {}, sensor);
  EXPECT_TRUE(other->isSensor());
}

// The filter decides, through Box2D's own rule, what a falling ball meets.
TEST_F(FilterTest, BallsFallThroughTheFloorOnlyWhereTheFilterSaysSo) {
  struct Case {
    const char* name;
    std::function<void(b2dw::Body&)> act;
    bool fallsThrough;
  };
  const Case cases[] = {
      {"plain", [](b2dw::Body&) {}, false},
      {"contact off", [](b2dw::Body& b) { b.setEnableContact(false); }, true},
      {"contact off and on", [](b2dw::Body& b) { b.setEnableContact(false); b.setEnableContact(true); }, false},
      {"ignores the floor's category", [](b2dw::Body& b) { b.setIgnoreCategory(0x0001); }, true},
      {"a sensor", [](b2dw::Body& b) { b.setSensor(true); }, true},
      {"the shape switched off", [](b2dw::Body& b) { b.setEachEnableContact(0, false); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty set of bodies, so no earlier ball can meet this one.
    clearBodies();
    floor();
    b2dw::Body* ball = dynamicBody({0.0f, 1.0f}, bodyInfo(2));
    ball->addCircleShape(0.5f, {}, filterInfo(2));
    ball->setEnableUpdate(true);
    c.act(*ball);
    steps(45);
    // Starting at y 1, a ball below -1 after 45 steps has passed the floor.
    EXPECT_EQ(ball->position().y < -1.0f, c.fallsThrough);
  }
}

}  // namespace
