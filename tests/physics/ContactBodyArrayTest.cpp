#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "b2dw/ContactBodyArray.h"

namespace {

using b2dw::ContactBodyArray;

// A static watcher with sensor shapes, and floating bodies moved in and out of them between steps.
class ContactBodyArrayTest : public PhysicsFixture {
protected:
  void TearDown() override {
    for (ContactBodyArray* array : arrays_) {
      ContactBodyArray::Delete(array);
    }
    PhysicsFixture::TearDown();
  }

  ContactBodyArray* array(int32_t mask = 0xFFFF, bool ignoreSensor = false) {
    arrays_.push_back(ContactBodyArray::New(mask, ignoreSensor));
    return arrays_.back();
  }

  // Sensor circles of radius 1 at x = 0, 10, 20, ... from the oldest to the newest.
  b2dw::Body* watcher(int shapes = 1) {
    b2dw::Body* body = staticBody();
    b2dw::ShapeInfo info = shapeInfo(0.0f);
    info.isSensor = true;
    for (int i = 0; i < shapes; ++i) {
      body->addCircleShape(1.0f, {10.0f * static_cast<float>(i), 0.0f}, info);
    }
    body->setEnableUpdate(true);
    return body;
  }

  b2dw::Body* floating(zem::Vector2 at, int32_t category = 1, bool sensor = false) {
    b2dw::BodyInfo info = bodyInfo(category);
    info.isIgnoreGravity = true;
    b2dw::Body* body = dynamicBody(at, info);
    b2dw::ShapeInfo shape = shapeInfo();
    shape.isSensor = sensor;
    body->addCircleShape(0.2f, {}, shape);
    body->setEnableUpdate(true);
    return body;
  }

  void stepAndUpdate(ContactBodyArray* a, const b2dw::Body* body, int32_t from = -1, int32_t to = -1) {
    manager_->step();
    a->update(body, from, to);
  }

  std::vector<ContactBodyArray*> arrays_;
};

TEST_F(ContactBodyArrayTest, OverlapsComeInAndGoOut) {
  b2dw::Body* w = watcher();
  ContactBodyArray* a = array();
  b2dw::Body* other = b2dw::Body::New();
  other->initForDynamicObject({5.0f, 0.0f}, [] {
    b2dw::BodyInfo info;
    info.categoryBit = 1;
    info.isIgnoreGravity = true;
    return info;
  }());
  other->addCircleShape(0.2f, {0.0f, 0.0f}, shapeInfo());   // index 1
  other->addCircleShape(0.2f, {2.0f, 0.0f}, shapeInfo());   // index 0
  other->setEnableUpdate(true);
  stepAndUpdate(a, w);
  EXPECT_EQ(a->count(), 0);

  other->resetPosition({0.5f, 0.0f});  // shape 1 enters
  stepAndUpdate(a, w);
  ASSERT_EQ(a->count(), 1);
  EXPECT_EQ(a->areaInCount(), 1);
  EXPECT_EQ(a->getValue(0)->body, other);
  EXPECT_EQ(a->getValue(0)->count, 1);
  EXPECT_EQ(a->getValue(0)->getShapeCategory(), 1);
  EXPECT_FLOAT_EQ(a->getValue(0)->getPosition().x, 0.5f);
  EXPECT_EQ(a->getAreaIn(0)->getBody(), other);

  other->resetPosition({-1.0f, 0.0f});  // shape 0 enters as well, at (1, 0)
  stepAndUpdate(a, w);
  EXPECT_EQ(a->count(), 1);
  EXPECT_EQ(a->areaInCount(), 0);
  EXPECT_EQ(a->getValue(0)->count, 2);

  other->resetPosition({-1.0f, 5.0f});  // both leave in one step
  stepAndUpdate(a, w);
  EXPECT_EQ(a->count(), 0);
  ASSERT_EQ(a->areaOutCount(), 1);
  EXPECT_EQ(a->getAreaOut(0)->count, 0);
  stepAndUpdate(a, w);
  EXPECT_EQ(a->areaOutCount(), 0);
  b2dw::Body::Delete(other);
}

TEST_F(ContactBodyArrayTest, OneShapeLeavingOfTwoKeepsTheEntry) {
  b2dw::Body* w = watcher();
  ContactBodyArray* a = array();
  b2dw::Body* other = floating({0.0f, 0.5f});
  other->addCircleShape(0.2f, {0.0f, -0.5f}, shapeInfo());
  stepAndUpdate(a, w);
  EXPECT_EQ(a->getValue(0)->count, 2);
  other->resetPosition({0.0f, 1.6f});  // the shape at +0 leaves, the one at -0.5 stays
  stepAndUpdate(a, w);
  EXPECT_EQ(a->count(), 1);
  EXPECT_EQ(a->getValue(0)->count, 1);
  EXPECT_EQ(a->areaOutCount(), 0);
}

TEST_F(ContactBodyArrayTest, ShapeRangesCountOnlyTheirOwnShapes) {
  // Watcher shapes: index 2 at x = 0, index 1 at x = 10, index 0 at x = 20.
  struct Case {
    const char* name;
    int32_t from, to;
    float x;
    int32_t count;
  };
  const Case cases[] = {
      {"range 2 to 2 sees shape 2", 2, 2, 0.0f, 1},
      {"range 2 to 2 misses shape 1", 2, 2, 10.0f, 0},
      {"range 0 to 1 sees shape 1", 0, 1, 10.0f, 1},
      {"-1 for one end means every shape", -1, 1, 0.0f, 1},
      {"an end beyond 31 stops at 31", 2, 99, 0.0f, 1},
      {"a start below 0 starts at 0", -5, 0, 20.0f, 1},
      {"a range the wrong way round counts nothing", 2, 0, 0.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearBodies();
    b2dw::Body* w = watcher(3);
    ContactBodyArray* a = array();
    floating({c.x, 0.0f});
    stepAndUpdate(a, w, c.from, c.to);
    EXPECT_EQ(a->count(), c.count);
  }
}

TEST_F(ContactBodyArrayTest, MasksAndSensorsChooseWhatCounts) {
  b2dw::Body* w = watcher();
  ContactBodyArray* all = array();
  ContactBodyArray* fours = array(0x0004, false);
  ContactBodyArray* solids = array(0xFFFF, true);
  floating({0.0f, 0.0f}, 1);
  floating({0.3f, 0.0f}, 4);
  floating({0.6f, 0.0f}, 4, true);
  manager_->step();
  for (ContactBodyArray* a : {all, fours, solids}) {
    a->update(w);
  }
  EXPECT_EQ(all->count(), 3);
  EXPECT_EQ(fours->count(), 2);
  EXPECT_EQ(solids->count(), 2);
}

TEST_F(ContactBodyArrayTest, AClearedArrayStaysInvalidForFourUpdatesOrUntilItSeesABody) {
  b2dw::Body* w = watcher();
  ContactBodyArray* a = array();
  EXPECT_FALSE(a->isInvalidValue());
  a->clear();
  for (int update = 1; update <= 4; ++update) {
    stepAndUpdate(a, w);
    EXPECT_EQ(a->isInvalidValue(), update < 4) << update;
  }
  a->clear();
  stepAndUpdate(a, w);
  EXPECT_TRUE(a->isInvalidValue());
  floating({0.0f, 0.0f});
  stepAndUpdate(a, w);
  EXPECT_FALSE(a->isInvalidValue());
  EXPECT_EQ(a->count(), 1);
}

TEST_F(ContactBodyArrayTest, PauseChangesClearEveryArray) {
  b2dw::Body* w = watcher();
  ContactBodyArray* a = array();
  floating({0.0f, 0.0f}, 1);
  stepAndUpdate(a, w);
  EXPECT_EQ(a->count(), 1);
  manager_->setPause(0x0100, true);  // reaches no body, clears all the same
  EXPECT_EQ(a->count(), 0);
  EXPECT_TRUE(a->isInvalidValue());
}

TEST_F(ContactBodyArrayTest, UpdatingTwiceWithoutAStepCountsTwice) {
  b2dw::Body* w = watcher();
  ContactBodyArray* a = array();
  floating({0.0f, 0.0f});
  stepAndUpdate(a, w);
  a->update(w);
  EXPECT_EQ(a->getValue(0)->count, 2);
}

TEST_F(ContactBodyArrayTest, BodiesWithContactOrUpdateOffCanBeDropped) {
  b2dw::Body* w = watcher();
  ContactBodyArray* a = array();
  b2dw::Body* first = floating({0.0f, 0.0f});
  b2dw::Body* second = floating({0.2f, 0.0f});
  b2dw::Body* third = floating({0.4f, 0.0f});
  stepAndUpdate(a, w);
  ASSERT_EQ(a->count(), 3);
  first->setEnableContact(false);
  third->setEnableUpdate(false);  // ends its overlap too, but the array has not been updated yet
  a->removeUnableContactBody();
  ASSERT_EQ(a->count(), 1);
  EXPECT_EQ(a->getValue(0)->body, second);
}

// With more than 32 arrays every one is still cleared on pause and told of deleted bodies.
TEST_F(ContactBodyArrayTest, ArraysBeyondThirtyTwoAreStillRegistered) {
  b2dw::Body* w = watcher();
  b2dw::Body* other = floating({0.0f, 0.0f});
  for (int i = 0; i < 40; ++i) {
    array();
  }
  manager_->step();
  for (ContactBodyArray* a : arrays_) {
    a->update(w);
  }
  ContactBodyArray* last = arrays_.back();
  EXPECT_EQ(last->count(), 1);
  b2dw::Body::Delete(other);
  bodies_.erase(std::find(bodies_.begin(), bodies_.end(), other));
  EXPECT_EQ(last->count(), 0);
  manager_->setPause(true);
  EXPECT_TRUE(last->isInvalidValue());
}

TEST_F(ContactBodyArrayTest, AFullArrayNeitherCountsNorReportsANewBody) {
  b2dw::Body* w = watcher();
  ContactBodyArray* a = array();
  // A body keeps 24 results a step, so the overlaps come in two steps.
  for (int i = 0; i < 20; ++i) {
    floating({0.0f, 0.0f});
  }
  stepAndUpdate(a, w);
  for (int i = 0; i < 13; ++i) {
    floating({0.0f, 0.0f});
  }
  stepAndUpdate(a, w);
  EXPECT_EQ(a->count(), 32);
  EXPECT_EQ(a->areaInCount(), 12);
}

// Every live array learns of every deleted body, whichever manager it was made under: one made before
// any manager, one kept across a manager's deletion and re-creation, one made under the manager. None
// names a body after it is freed, and one that outlives its manager names nothing.
TEST(ContactBodyArrayLifetime, EveryLiveArrayLearnsOfEveryDeletedBody) {
  ContactBodyArray* early = ContactBodyArray::New();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "the first manager" : "a manager made after the first was deleted");
    b2dw::Manager* manager = b2dw::Manager::New();
    ContactBodyArray* late = ContactBodyArray::New();
    b2dw::BodyInfo info;
    info.categoryBit = 1;
    b2dw::Body* w = b2dw::Body::New();
    w->initForStaticObject({}, info);
    b2dw::ShapeInfo sensor;
    sensor.isSensor = true;
    w->addCircleShape(1.0f, {}, sensor);
    w->setEnableUpdate(true);
    b2dw::BodyInfo floatingInfo = info;
    floatingInfo.isIgnoreGravity = true;
    b2dw::Body* other = b2dw::Body::New();
    other->initForDynamicObject({}, floatingInfo);
    other->addCircleShape(0.5f, {}, b2dw::ShapeInfo());
    other->setEnableUpdate(true);
    manager->step();
    early->update(w);
    late->update(w);
    EXPECT_EQ(early->count(), 1);
    EXPECT_EQ(late->count(), 1);
    b2dw::Body::Delete(other);
    EXPECT_EQ(early->count(), 0);
    EXPECT_EQ(late->count(), 0);
    // The body's memory goes at the second step; then no list may name it.
    manager->step();
    manager->step();
    for (ContactBodyArray* a : {early, late}) {
      a->removeUnableContactBody();
      EXPECT_EQ(a->count() + a->areaInCount() + a->areaOutCount(), 0);
    }
    early->update(w);
    b2dw::Manager::Delete(manager);
    b2dw::Body::Delete(w);
    EXPECT_EQ(late->count() + late->areaInCount() + late->areaOutCount(), 0);
    EXPECT_EQ(early->count() + early->areaInCount() + early->areaOutCount(), 0);
    ContactBodyArray::Delete(late);
  }
  ContactBodyArray::Delete(early);
  ContactBodyArray::Delete(nullptr);
}

}  // namespace
