// What the motion, gravity, sleep, pause, joint and query members do to the Box2D world, each checked
// so that a change of what they reach (another point, another flag, another bound) shows.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <functional>

#include "JointFixture.h"
#include "b2dw/ContactBodyArray.h"
#include "b2dw/ContactListener.h"
#include "b2dw/ContactResult.h"

namespace {

using b2dw::Body;

class BodyBehaviourTest : public JointFixture {
protected:
  // A floating body whose one circle sits `offset` from its origin, so that its centre of mass does too.
  Body* offCentre(zem::Vector2 at, zem::Vector2 offset) {
    b2dw::BodyInfo info = awakeInfo();
    info.isIgnoreGravity = true;
    Body* body = dynamicBody(at, info);
    body->addCircleShape(0.5f, offset, shapeInfo());
    body->setEnableUpdate(true);
    return body;
  }
};

// applyImpulse pushes at the body's origin, not at its centre of mass: off the centre it also spins.
TEST_F(BodyBehaviourTest, AnImpulseActsAtTheBodyOriginAndAForceAtItsWorldPoint) {
  Body* body = offCentre({5, 5}, {1, 0});
  const float mass = body->b2body()->GetMass();
  body->applyImpulse({0, 2});
  EXPECT_FLOAT_EQ(body->velocity().y, 2 / mass);
  EXPECT_LT(body->angularVelocity(), 0.0f) << "pushed up at a point left of the centre of mass";

  Body* centred = offCentre({5, 5}, {0, 0});
  centred->applyForceAtPos({0, 30}, {6, 5});  // one metre right of the centre, in world metres
  manager_->step();
  EXPECT_GT(centred->velocity().y, 0.0f);
  EXPECT_GT(centred->angularVelocity(), 0.0f) << "pushed up right of the centre: turns anticlockwise";
  Body* plain = offCentre({5, 5}, {0, 0});
  plain->applyForceAtPos({0, 30}, {5, 5});
  manager_->step();
  EXPECT_EQ(plain->angularVelocity(), 0.0f);
}

TEST_F(BodyBehaviourTest, ResettingThePositionKeepsTheAngleAndTheOtherWayRound) {
  Body* body = offCentre({1, 2}, {0, 0});
  body->resetTransform({1, 2}, 0.5f);
  body->resetPosition({3, 4});
  EXPECT_FLOAT_EQ(body->angle(), 0.5f);
  EXPECT_FLOAT_EQ(body->position().x, 3);
  body->resetAngle(-1.0f);
  EXPECT_FLOAT_EQ(body->position().x, 3);
  EXPECT_FLOAT_EQ(body->position().y, 4);
  EXPECT_FLOAT_EQ(body->angle(), -1.0f);
}

TEST_F(BodyBehaviourTest, GravityAndSleepDecideWhetherABodyFalls) {
  Body* body = box({0, 10});
  body->setValidGravity(false);
  steps(10);
  EXPECT_FLOAT_EQ(body->position().y, 10) << "without gravity";
  body->setValidGravity(true);
  steps(10);
  EXPECT_LT(body->position().y, 10);

  b2dw::BodyInfo sleepy = bodyInfo();
  Body* sleeper = dynamicBody({5, 10}, sleepy);
  sleeper->addRectShape({0.5f, 0.5f}, {}, shapeInfo());
  sleeper->setEnableUpdate(true);
  sleeper->setAwake(false);
  EXPECT_FALSE(sleeper->isAwake());
  steps(5);
  EXPECT_FLOAT_EQ(sleeper->position().y, 10) << "asleep";
  sleeper->setAwake(true);
  EXPECT_TRUE(sleeper->isAwake());
  steps(5);
  EXPECT_LT(sleeper->position().y, 10);
}

// Pausing again, or resuming a running world, changes nothing: the arrays keep what they hold.
TEST_F(BodyBehaviourTest, APauseRequestForTheCurrentStateChangesNothing) {
  Body* watcher = staticBody();
  b2dw::ShapeInfo sensor = shapeInfo(0.0f);
  sensor.isSensor = true;
  watcher->addCircleShape(1.0f, {}, sensor);
  watcher->setEnableUpdate(true);
  b2dw::ContactBodyArray* array = b2dw::ContactBodyArray::New();
  offCentre({0, 0}, {0, 0});
  manager_->step();
  array->update(watcher);
  ASSERT_EQ(array->count(), 1);
  manager_->setPause(false);
  EXPECT_EQ(array->count(), 1);
  EXPECT_FALSE(array->isInvalidValue());
  manager_->setPause(true);
  EXPECT_TRUE(array->isInvalidValue());
  for (int i = 0; i < 10 && array->isInvalidValue(); ++i) array->update(watcher);
  ASSERT_FALSE(array->isInvalidValue());
  manager_->setPause(true);
  EXPECT_FALSE(array->isInvalidValue()) << "paused already: not cleared again";
  b2dw::ContactBodyArray::Delete(array);
}

// Every joint kind hands its info's isCollide to Box2D's collideConnected.
TEST_F(BodyBehaviourTest, EveryJointKindPassesIsCollideOn) {
  using Make = std::function<int32_t(Body*, Body*, bool)>;
  const Make kinds[] = {
      [](Body* a, Body* b, bool c) {
        b2dw::DistanceJointInfo info;
        info.length = 1;
        info.isCollide = c;
        return a->addDistanceJoint(b, info);
      },
      [](Body* a, Body* b, bool c) {
        b2dw::PrismaticJointInfo info;
        info.isCollide = c;
        return a->addPrismaticJoint(b, info);
      },
      [](Body* a, Body* b, bool c) {
        b2dw::RevoluteJointInfo info;
        info.isCollide = c;
        return a->addRevoluteJoint(b, info);
      },
      [](Body* a, Body* b, bool c) {
        b2dw::RopeJointInfo info;
        info.isCollide = c;
        return a->addRopeJoint(b, info);
      },
      [](Body* a, Body* b, bool c) {
        b2dw::WeldJointInfo info;
        info.isCollide = c;
        return a->addWeldJoint(b, info);
      },
      [](Body* a, Body* b, bool c) {
        b2dw::WheelJointInfo info;
        info.isCollide = c;
        return a->addWheelJoint(b, info);
      },
  };
  int kind = 0;
  for (const Make& make : kinds) {
    for (bool collide : {false, true}) {
      Body* a = box({0, 0});
      Body* b = box({1, 0});
      ASSERT_GE(make(a, b, collide), 0) << kind;
      EXPECT_EQ(a->b2body()->GetJointList()->joint->GetCollideConnected(), collide) << kind;
    }
    ++kind;
  }
}

// Of manifold points with equal impulses, the first gives the result's point.
TEST_F(BodyBehaviourTest, TheFirstManifoldPointWinsATieOfImpulses) {
  noGravity();
  Body* ground = staticBody({0, 0});
  ground->addRectShape({4, 1}, {}, shapeInfo(0.0f));
  ground->setEnableUpdate(true);
  Body* block = box({0, 0.74f});
  steps(1);
  b2Contact* contact = block->b2body()->GetContactList()->contact;
  ASSERT_NE(contact, nullptr);
  ASSERT_EQ(contact->GetManifold()->pointCount, 2);
  b2WorldManifold manifold;
  contact->GetWorldManifold(&manifold);
  ASSERT_NE(manifold.points[0].x, manifold.points[1].x);
  for (int first : {0, 1}) {
    SCOPED_TRACE(first);
    b2ContactImpulse impulse{};
    impulse.count = 2;
    impulse.normalImpulses[0] = 3.0f;
    impulse.normalImpulses[1] = first == 0 ? 3.0f : 4.0f;
    block->clearContactResults();
    b2dw::ContactListener().PostSolve(contact, &impulse);
    ASSERT_EQ(block->contactResultCount(), 1);
    EXPECT_FLOAT_EQ(block->contactResult(0)->getPoint().x, manifold.points[first].x);
  }
}

// shapesCenter(from, to) merges the shapes from `from` up to, not including, `to` (indexes from the
// newest shape).
TEST_F(BodyBehaviourTest, ShapesCenterStopsBeforeItsUpperIndex) {
  Body* body = staticBody();
  for (float x : {0.0f, 10.0f, 20.0f}) body->addCircleShape(1.0f, {x, 0}, shapeInfo(0.0f));
  body->setEnableUpdate(true);
  EXPECT_NEAR(body->shapesCenter(0, 2).x, 15.0f, 1e-4f) << "the shapes at 20 and 10";
  EXPECT_NEAR(body->shapesCenter(0, 3).x, 10.0f, 1e-4f) << "all three";
  EXPECT_NEAR(body->shapesCenter(1, 2).x, 10.0f, 1e-4f) << "the shape at 10 alone";
}

}  // namespace
