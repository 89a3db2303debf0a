#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "b2dw/ContactBodyArray.h"

// A deleted body can still be named by other bodies' results and by arrays: its Box2D body goes at
// once, its wrapper stays readable until the second step after, then it leaves every array and is freed.

namespace {

class RetiredBodyTest : public PhysicsFixture {
protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    watcher_ = staticBody();
    b2dw::ShapeInfo sensor = shapeInfo(0.0f);
    sensor.isSensor = true;
    watcher_->addCircleShape(1.0f, {}, sensor);
    watcher_->setEnableUpdate(true);
    array_ = b2dw::ContactBodyArray::New();
  }
  void TearDown() override {
    b2dw::ContactBodyArray::Delete(array_);
    PhysicsFixture::TearDown();
  }

  b2dw::Body* visitor() {
    b2dw::BodyInfo info = bodyInfo();
    info.isIgnoreGravity = true;
    b2dw::Body* body = b2dw::Body::New();  // deleted by the test, not the fixture
    body->initForDynamicObject({}, info);
    body->addCircleShape(0.3f, {}, shapeInfo());
    body->setEnableUpdate(true);
    body->contactInfo()->actorId = 42;
    return body;
  }

  b2dw::Body* watcher_ = nullptr;
  b2dw::ContactBodyArray* array_ = nullptr;
};

TEST_F(RetiredBodyTest, TheEndReportsOfADeletedBodyStayReadableUntilTheNextStep) {
  b2dw::Body* gone = visitor();
  manager_->step();
  array_->update(watcher_);
  ASSERT_EQ(array_->count(), 1);

  b2dw::Body::Delete(gone);
  EXPECT_EQ(manager_->world().GetBodyCount(), 1);  // its Box2D body went at once
  EXPECT_EQ(array_->count(), 0);                   // and so did its open entry
  ASSERT_EQ(watcher_->contactResultCount(), 2);  // the begin of the last step, and now the end
  const b2dw::ContactResult& end = *watcher_->contactResult(1);
  EXPECT_EQ(end.contactType, b2dw::ContactResult::kEnd);
  // The wrapper the result names answers, as a body without a world.
  EXPECT_EQ(end.body->contactInfo()->actorId, 42);
  EXPECT_FALSE(end.body->isActive());
  EXPECT_TRUE(end.body->isEnableContact());
  EXPECT_EQ(end.body->contactResultCount(), 0);

  // An update before the next step reports it leaving; the first step keeps the report readable.
  b2dw::Body* named = end.body;
  manager_->step();
  EXPECT_EQ(watcher_->contactResultCount(), 0);
  EXPECT_EQ(named->contactInfo()->actorId, 42);
}

TEST_F(RetiredBodyTest, ArraysStillNamingABodyAreCleanedWhenItIsFreed) {
  b2dw::Body* gone = visitor();
  manager_->step();
  array_->update(watcher_);
  ASSERT_EQ(array_->areaInCount(), 1);
  b2dw::Body::Delete(gone);
  EXPECT_EQ(array_->areaInCount(), 1);  // the area lists are the script's until its next update
  EXPECT_EQ(array_->getAreaIn(0)->body->contactInfo()->actorId, 42);
  manager_->step();
  EXPECT_EQ(array_->areaInCount(), 1);
  EXPECT_EQ(array_->getAreaIn(0)->body->contactInfo()->actorId, 42);
  manager_->step();  // the second step frees it
  EXPECT_EQ(array_->areaInCount(), 0);
}

TEST_F(RetiredBodyTest, DeletingTheManagerFreesRetiredBodiesAndEmptiesResults) {
  b2dw::Body* gone = visitor();
  b2dw::Body* stays = visitor();
  manager_->step();
  b2dw::Body::Delete(gone);
  ASSERT_GT(watcher_->contactResultCount(), 0);
  clearBodies();  // the watcher is retired too
  b2dw::Manager::Delete(manager_);
  manager_ = b2dw::Manager::New();
  EXPECT_EQ(stays->contactResultCount(), 0);
  EXPECT_EQ(array_->count(), 0);
  b2dw::Body::Delete(stays);
}

}  // namespace
