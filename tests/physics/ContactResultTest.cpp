/*
 * Tests the per-step contact results a body gathers: one result per other body and category,
 * merged across the body's shapes with per-shape counts and a shape mask, kept for one step,
 * capped at 24, and searched for the largest solved impulse. The fixture helpers build static
 * sensor circles and gravity-free bodies, step the manager, and read results back through
 * contactResultCount and contactResult. The last tests call onContact directly to drive the
 * store-or-merge rule without a world step.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {

using b2dw::ContactResult;

class ContactResultTest : public PhysicsFixture {
protected:
  // A zero-argument shapeInfo turned into a sensor with the given category.
  static b2dw::ShapeInfo sensorInfo(int32_t category = 1) {
    b2dw::ShapeInfo info = shapeInfo(0.0f);
    info.isSensor = true;
    info.categoryBit = category;
    return info;
  }

  // A static body with one sensor circle of radius 1 at `at`.
  b2dw::Body* sensor(zem::Vector2 at, int32_t category = 1) {
    b2dw::Body* body = staticBody(at);
    body->addCircleShape(1.0f, {}, sensorInfo(category));
    body->setEnableUpdate(true);
    return body;
  }

  // A body that stays where it is put: no gravity.
  b2dw::Body* floating(zem::Vector2 at, b2dw::BodyInfo info = bodyInfo()) {
    info.isIgnoreGravity = true;
    b2dw::Body* body = dynamicBody(at, info);
    body->setEnableUpdate(true);
    return body;
  }

  // Counts only this step's results of one type, so a loop over steps can total the begins and
  // ends.
  static int32_t countOf(const b2dw::Body& body, int32_t type) {
    int32_t n = 0;
    for (int32_t i = 0; i < body.contactResultCount(); ++i) {
      n += body.contactResult(i)->contactType == type ? 1 : 0;
    }
    return n;
  }
};

TEST_F(ContactResultTest, ReportsThroughSeveralShapesMergeIntoOneResult) {
  b2dw::Body* watcher = sensor({0.0f, 0.0f}, 8);
  b2dw::Body* mover = floating({10.0f, 0.0f});
  mover->addCircleShape(0.25f, {0.5f, 0.0f}, shapeInfo());   // index 1
  mover->addCircleShape(0.25f, {-0.5f, 0.0f}, shapeInfo());  // index 0
  // Ten metres from the sensor, the first step reports nothing.
  manager_->step();
  EXPECT_EQ(mover->contactResultCount(), 0);

  mover->resetPosition({0.0f, 0.0f});
  manager_->step();
  // Both of the mover's shapes overlap the one sensor, yet it gets a single result for the
  // watcher: count 1 at each shape index and mask bits 0 and 1, giving 3.
  ASSERT_EQ(mover->contactResultCount(), 1);
  const ContactResult& seen = *mover->contactResult(0);
  EXPECT_EQ(seen.body, watcher);
  EXPECT_EQ(seen.contactType, ContactResult::kBegin);
  EXPECT_EQ(seen.contactCategory, 8);
  EXPECT_TRUE(seen.isOtherSensor);
  EXPECT_EQ(seen.getCount(0), 1);
  EXPECT_EQ(seen.getCount(1), 1);
  EXPECT_EQ(seen.contactMask, 3u);
  EXPECT_EQ(seen.impulse, 0.0f);
  // The first report fixed the point: the sensor's centre.
  EXPECT_EQ(seen.point, zem::Vector2(0.0f, 0.0f));

  // The watcher sees both of the mover's shapes through its own shape 0, so count 2 at index 0 and
  // mask 1. The category is the mover's 1, and isOtherSensor is false because the mover is solid.
  ASSERT_EQ(watcher->contactResultCount(), 1);
  const ContactResult& seer = *watcher->contactResult(0);
  EXPECT_EQ(seer.body, mover);
  EXPECT_EQ(seer.contactCategory, 1);
  EXPECT_FALSE(seer.isOtherSensor);
  EXPECT_EQ(seer.getCount(0), 2);
  EXPECT_EQ(seer.contactMask, 1u);

  // Results live for one step: the next step empties them although the overlap goes on.
  manager_->step();
  EXPECT_EQ(mover->contactResultCount(), 0);
  EXPECT_EQ(watcher->contactResultCount(), 0);

  // Separation gives the watcher a kEnd result that keeps the count of shapes that parted but
  // carries a zero point and normal.
  mover->resetPosition({10.0f, 0.0f});
  manager_->step();
  ASSERT_EQ(watcher->contactResultCount(), 1);
  const ContactResult& gone = *watcher->contactResult(0);
  EXPECT_EQ(gone.contactType, ContactResult::kEnd);
  EXPECT_EQ(gone.getCount(0), 2);
  EXPECT_EQ(gone.point, zem::Vector2());
  EXPECT_EQ(gone.normal, zem::Vector2());
}

TEST_F(ContactResultTest, SensorNormalsPointAtTheOtherShapeAndCoincidingShapesGetUp) {
  b2dw::Body* watcher = sensor({0.0f, 0.0f});
  b2dw::Body* right = floating({0.5f, 0.5f});
  right->addCircleShape(0.2f, {0.3f, -0.5f}, shapeInfo());  // shape at (0.8, 0)
  b2dw::Body* same = floating({0.0f, 0.0f});
  same->addCircleShape(0.2f, {}, shapeInfo());
  manager_->step();

  // The right shape's centre is at (0.8, 0). Its normal points left at the sensor, and its point
  // is the sensor's centre, x 0; the watcher's result mirrors both.
  ASSERT_EQ(right->contactResultCount(), 1);
  EXPECT_EQ(right->contactResult(0)->normal, zem::Vector2(-1.0f, 0.0f));
  EXPECT_FLOAT_EQ(right->contactResult(0)->point.x, 0.0f);
  ASSERT_EQ(same->contactResultCount(), 1);
  // Coinciding centres give no direction, so both sides get (0, 1).
  EXPECT_EQ(same->contactResult(0)->normal, zem::Vector2(0.0f, 1.0f));
  ASSERT_EQ(watcher->contactResultCount(), 2);
  for (int32_t i = 0; i < 2; ++i) {
    const ContactResult& r = *watcher->contactResult(i);
    if (r.body == right) {
      EXPECT_EQ(r.normal, zem::Vector2(1.0f, 0.0f));
      EXPECT_FLOAT_EQ(r.point.x, 0.8f);
    } else {
      EXPECT_EQ(r.body, same);
      EXPECT_EQ(r.normal, zem::Vector2(0.0f, 1.0f));
    }
  }
}

TEST_F(ContactResultTest, SolidBodiesRestingOnEachOtherReportOneSolvedContactEach) {
  b2dw::Body* ground = floor();
  b2dw::BodyInfo awake = bodyInfo();
  awake.isNoSleep = true;  // a sleeping body is not solved
  b2dw::Body* box = dynamicBody({0.0f, 0.5f}, awake);
  box->addRectShape({1.0f, 1.0f}, {}, shapeInfo(2.0f));
  box->setEnableUpdate(true);
  // Twenty steps let the box settle on the floor so the solved contact is steady.
  steps(20);
  ASSERT_EQ(box->contactResultCount(), 1);
  ASSERT_EQ(ground->contactResultCount(), 1);
  const ContactResult& onBox = *box->contactResult(0);
  const ContactResult& onGround = *ground->contactResult(0);
  // Solid contact gives kPostSolve on both bodies, with the same impulse and point and opposite
  // normals.
  EXPECT_EQ(onBox.contactType, ContactResult::kPostSolve);
  EXPECT_EQ(onBox.body, ground);
  EXPECT_EQ(onGround.body, box);
  EXPECT_GT(onBox.impulse, 0.0f);
  EXPECT_EQ(onBox.impulse, onGround.impulse);
  EXPECT_EQ(onBox.point, onGround.point);
  EXPECT_EQ(onBox.normal, zem::Vector2(-onGround.normal.x, -onGround.normal.y));
  EXPECT_FLOAT_EQ(onBox.normal.y, -1.0f);  // towards the ground
  // Solved contacts add no shape counts, yet isContact(0) is true: the mask bit is set without a
  // count.
  for (int32_t i = 0; i < ContactResult::kShapeIndexes; ++i) {
    EXPECT_EQ(onBox.getCount(i), 0);
  }
  EXPECT_TRUE(onBox.isContact(0));

  // The weight of the box over one step, 2 kg x 9.8 m/s^2 / 30, shared by the two manifold points.
  EXPECT_NEAR(box->getMaxContactImpulse(0xFFFF), 2.0f * 9.8f / 30.0f / 2.0f, 0.02f);
  // Mask 0xFFFF takes every category. 0x0002 matches no result here, giving impulse 0 and index
  // -1.
  EXPECT_EQ(box->getMaxContactImpulseResultIndex(0xFFFF), 0);
  EXPECT_EQ(box->getMaxContactImpulse(0x0002), 0.0f);
  EXPECT_EQ(box->getMaxContactImpulseResultIndex(0x0002), -1);
}

TEST_F(ContactResultTest, ASensorAndASolidShapeOnlyBeginAndEnd) {
  b2dw::Body* watcher = sensor({0.0f, 0.0f});
  b2dw::Body* ball = dynamicBody({0.0f, 0.5f});
  ball->addCircleShape(0.3f, {}, shapeInfo());
  ball->setEnableUpdate(true);
  int32_t begins = 0, ends = 0;
  for (int i = 0; i < 60; ++i) {
    manager_->step();
    // The ball starts inside the sensor and falls out of it; it is never solved against the
    // sensor, and the watcher sees exactly one begin and one end.
    EXPECT_EQ(countOf(*ball, ContactResult::kPostSolve), 0);
    begins += countOf(*watcher, ContactResult::kBegin);
    ends += countOf(*watcher, ContactResult::kEnd);
  }
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);
}

TEST_F(ContactResultTest, BodiesThatNeedNoResultsGetNone) {
  b2dw::BodyInfo info = bodyInfo();
  // isUnnecessaryContactResult keeps the body from storing results even while it overlaps a
  // sensor.
  info.isUnnecessaryContactResult = true;
  sensor({0.0f, 0.0f});
  b2dw::Body* quiet = floating({0.0f, 0.0f}, info);
  quiet->addCircleShape(0.5f, {}, shapeInfo());
  manager_->step();
  EXPECT_EQ(quiet->contactResultCount(), 0);
}

TEST_F(ContactResultTest, AtMostTwentyFourResultsAndNoMergesOnceFull) {
  b2dw::Body* watcher = sensor({0.0f, 0.0f});
  std::vector<b2dw::Body*> others;
  for (int i = 0; i < 26; ++i) {
    b2dw::Body* other = floating({0.0f, 0.0f});
    other->addCircleShape(0.1f, {}, shapeInfo());
    others.push_back(other);
  }
  manager_->step();
  // 26 bodies overlap the sensor, but only 24 results are kept, each with count 1.
  ASSERT_EQ(watcher->contactResultCount(), 24);
  for (int32_t i = 0; i < 24; ++i) {
    EXPECT_EQ(watcher->contactResult(i)->getCount(0), 1);
  }
}

TEST_F(ContactResultTest, IndexesOutsideTheShapeRangeReadAsZero) {
  // make with a null body builds a result by hand. Index 31 is the last slot of counts and the top
  // bit of contactMask.
  ContactResult result = ContactResult::make(nullptr, ContactResult::kBegin, 1, {}, {}, false, 0.0f);
  result.counts[31] = 5;
  result.contactMask = 0x80000000u;
  EXPECT_EQ(result.getCount(31), 5);
  EXPECT_TRUE(result.isContact(31));
  // Indexes outside 0 to 31 read 0 and false instead of reaching past the arrays.
  for (int32_t index : {-1, 32, 1000}) {
    EXPECT_EQ(result.getCount(index), 0);
    EXPECT_FALSE(result.isContact(index));
  }
}

// Reports that come through shapes beyond index 31 are kept, without a count or a mask bit.
TEST_F(ContactResultTest, ShapesBeyondIndexThirtyOneStillReport) {
  sensor({0.0f, 0.0f});
  b2dw::Body* many = floating({0.0f, 0.0f});
  // Shapes are numbered newest first, so the first of the 40 gets index 39. Only that shape sits
  // on the sensor; the rest are 20 m away.
  many->addCircleShape(0.1f, {0.0f, 0.0f}, shapeInfo());  // ends up at index 39
  for (int i = 0; i < 39; ++i) {
    many->addCircleShape(0.1f, {20.0f, 0.0f}, shapeInfo());
  }
  manager_->step();
  ASSERT_EQ(many->contactResultCount(), 1);
  EXPECT_EQ(many->contactResult(0)->contactMask, 0u);
}

}  // namespace

namespace {

// The store-or-merge rule on its own, with reports made by hand.
TEST_F(ContactResultTest, MergingKeepsTheLargestImpulseAndAFullListTakesNoMerges) {
  b2dw::Body* self = floating({0.0f, 0.0f});
  self->addCircleShape(0.5f, {}, shapeInfo());
  self->addCircleShape(0.5f, {}, shapeInfo());
  // The fixture list starts with the newest fixture, which is shape index 0.
  const b2Fixture* shape0 = self->b2body()->GetFixtureList();
  const b2Fixture* shape1 = shape0->GetNext();
  std::vector<b2dw::Body*> others;
  for (int i = 0; i < 30; ++i) {
    // These bodies only serve as distinct other-body pointers and are never stepped.
    others.push_back(b2dw::Body::New());
  }
  auto solved = [&](int other, float impulse) {
    return ContactResult::make(others[other], ContactResult::kPostSolve, 1, {1.0f, 0.0f}, {1.0f, 0.0f}, false, impulse);
  };
  // Three reports from one body and category merge. The impulse keeps the largest, 5. Point and
  // isOtherSensor stay from the first report. The mask gains shapes 1 and 0, giving 3. Solved
  // reports add no count.
  self->onContact(solved(0, 2.0f), shape1);
  self->onContact(ContactResult::make(others[0], ContactResult::kPostSolve, 1, {9, 9}, {0, 1}, true, 5.0f), shape0);
  self->onContact(solved(0, 3.0f), shape0);
  ASSERT_EQ(self->contactResultCount(), 1);
  EXPECT_EQ(self->contactResult(0)->impulse, 5.0f);
  EXPECT_EQ(self->contactResult(0)->point, zem::Vector2(1.0f, 0.0f));  // the first report's
  EXPECT_FALSE(self->contactResult(0)->isOtherSensor);
  EXPECT_EQ(self->contactResult(0)->contactMask, 3u);
  EXPECT_EQ(self->contactResult(0)->getCount(0), 0);

  // Another category of the same body is a result of its own.
  self->onContact(ContactResult::make(others[0], ContactResult::kPostSolve, 2, {}, {}, false, 1.0f), shape0);
  EXPECT_EQ(self->contactResultCount(), 2);
  for (int i = 1; i < 30; ++i) {
    // 29 more bodies fill the list at 24, so five of these reports are dropped.
    self->onContact(solved(i, 1.0f), shape0);
  }
  EXPECT_EQ(self->contactResultCount(), 24);
  // With the list full, even a report matching result 0 is not merged: its impulse stays 5, not
  // 100.
  self->onContact(solved(0, 100.0f), shape0);
  EXPECT_EQ(self->contactResult(0)->impulse, 5.0f);
  EXPECT_EQ(self->getMaxContactImpulse(0x0001), 5.0f);
  // Category 2 picks result 1. Category 4 matches nothing, so the index is -1.
  EXPECT_EQ(self->getMaxContactImpulseResultIndex(0x0001), 0);
  EXPECT_EQ(self->getMaxContactImpulseResultIndex(0x0002), 1);
  EXPECT_EQ(self->getMaxContactImpulseResultIndex(0x0004), -1);
  for (b2dw::Body* other : others) {
    b2dw::Body::Delete(other);
  }
}

TEST_F(ContactResultTest, TheFirstOfEqualImpulsesWinsAndZeroImpulsesCountAsNone) {
  b2dw::Body* self = floating({0.0f, 0.0f});
  self->addCircleShape(0.5f, {}, shapeInfo());
  const b2Fixture* shape = self->b2body()->GetFixtureList();
  b2dw::Body* a = b2dw::Body::New();
  b2dw::Body* b = b2dw::Body::New();
  // A zero impulse counts as none: largest 0 and index -1.
  self->onContact(ContactResult::make(a, ContactResult::kPostSolve, 1, {}, {}, false, 0.0f), shape);
  EXPECT_EQ(self->getMaxContactImpulse(0xFFFF), 0.0f);
  EXPECT_EQ(self->getMaxContactImpulseResultIndex(0xFFFF), -1);
  self->onContact(ContactResult::make(b, ContactResult::kPostSolve, 1, {}, {}, false, 2.0f), shape);
  self->onContact(ContactResult::make(a, ContactResult::kPostSolve, 4, {}, {}, false, 2.0f), shape);
  // Results 1 and 2 both hold 2. Under 0xFFFF the first stored, index 1, wins; under 0x0004 only
  // the category-4 result, index 2, matches.
  EXPECT_EQ(self->getMaxContactImpulseResultIndex(0xFFFF), 1);
  EXPECT_EQ(self->getMaxContactImpulseResultIndex(0x0004), 2);
  // Begin and end results never count.
  self->onContact(ContactResult::make(b, ContactResult::kBegin, 1, {}, {}, false, 9.0f), shape);
  // The kBegin report's 9 leaves the largest at 2.
  EXPECT_EQ(self->getMaxContactImpulse(0xFFFF), 2.0f);
  b2dw::Body::Delete(a);
  b2dw::Body::Delete(b);
}

}  // namespace
