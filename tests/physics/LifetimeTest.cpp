/*
 * Checks how b2dw::Body and b2dw::Manager behave when one is created or deleted before the other.
 * Deleting a body removes its Box2D body. A body that was never initialised, was initialised with
 * no manager, or outlived its manager has no Box2D body: every call on it must do nothing, and
 * every getter must answer zero, false or an empty vector. A body from a deleted world must not
 * disturb the next world's bodies.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {

// A shape description with mass 1 and every other field at its default.
b2dw::ShapeInfo someShape() {
  b2dw::ShapeInfo info;
  info.mass = 1.0f;
  return info;
}

TEST(BodyLifetime, ABodyDeletedBeforeInitTouchesNoWorld) {
  b2dw::Manager* manager = b2dw::Manager::New();
  b2dw::Body* body = b2dw::Body::New();
  EXPECT_EQ(body->b2body(), nullptr);
  b2dw::Body::Delete(body);
  // Deleting a null body is accepted.
  b2dw::Body::Delete(nullptr);
  EXPECT_EQ(manager->world().GetBodyCount(), 0);
  b2dw::Manager::Delete(manager);
}

TEST(BodyLifetime, DeletingABodyDestroysItsBox2DBody) {
  b2dw::Manager* manager = b2dw::Manager::New();
  b2dw::Body* body = b2dw::Body::New();
  body->initForDynamicObject({}, b2dw::BodyInfo());
  body->addCircleShape(1.0f, {}, someShape());
  EXPECT_EQ(manager->world().GetBodyCount(), 1);
  b2dw::Body::Delete(body);
  EXPECT_EQ(manager->world().GetBodyCount(), 0);
  b2dw::Manager::Delete(manager);
}

TEST(BodyLifetime, BodiesBeforeInitOrWithoutAManagerAnswerZero) {
  b2dw::Body* early = b2dw::Body::New();
  b2dw::Body* orphan = b2dw::Body::New();
  b2dw::Body* outlived = b2dw::Body::New();
  orphan->initForDynamicObject({1.0f, 1.0f}, b2dw::BodyInfo());  // no manager yet: nothing

  b2dw::Manager* manager = b2dw::Manager::New();
  outlived->initForDynamicObject({1.0f, 1.0f}, b2dw::BodyInfo());
  outlived->addCircleShape(1.0f, {}, someShape());
  outlived->setEnableUpdate(true);
  cocos2d::Node* node = newHeldNode();
  outlived->setNode(node);
  b2dw::Manager::Delete(manager);  // before its body

  // None of the three has a Box2D body, so each call below must do nothing and each getter must
  // answer its zero default.
  for (b2dw::Body* body : {early, orphan, outlived}) {
    EXPECT_EQ(body->b2body(), nullptr);
    body->addCircleShape(1.0f, {}, someShape());
    body->addRectShape({1, 1}, {}, someShape());
    body->addShapeVertex({0, 0});
    body->addChainShape(someShape());
    body->setEnableUpdate(true);
    body->applyImpulse({1, 1});
    body->resetMass(3.0f);
    body->setEnableContact(false);
    body->setSensor(true);
    body->setFixedRotation(true);
    body->reflectNode();
    EXPECT_EQ(body->shapeCount(), 0);
    EXPECT_FALSE(body->isActive());
    EXPECT_FALSE(body->isAwake());
    EXPECT_EQ(body->mass(), 0.0f);
    EXPECT_EQ(body->position(), zem::Vector2());
    EXPECT_EQ(body->velocity(), zem::Vector2());
    EXPECT_EQ(body->angle(), 0.0f);
    EXPECT_EQ(body->gravity(), zem::Vector2());
    EXPECT_EQ(body->timeStep(), 0.0f);
    EXPECT_EQ(body->highestPos(), zem::Vector2());
    EXPECT_EQ(body->density(0), 0.0f);
    EXPECT_FALSE(body->isSensor());
  }
  // Two bodies without Box2D bodies compare equal, while comparing with null gives false.
  EXPECT_TRUE(early->isEquals(outlived));
  EXPECT_FALSE(early->isEquals(nullptr));
  // Deleting the bodies must bring the node's reference count from 3 down to 1.
  EXPECT_EQ(node->getReferenceCount(), 3u);

  b2dw::Body::Delete(early);
  b2dw::Body::Delete(orphan);
  b2dw::Body::Delete(outlived);
  EXPECT_EQ(node->getReferenceCount(), 1u);
  node->release();
}

TEST(BodyLifetime, ABodyOfAGoneWorldLeavesTheNextWorldAlone) {
  b2dw::Manager* first = b2dw::Manager::New();
  b2dw::Body* old = b2dw::Body::New();
  old->initForDynamicObject({}, b2dw::BodyInfo());
  b2dw::Manager::Delete(first);
  b2dw::Manager* second = b2dw::Manager::New();
  b2dw::Body* fresh = b2dw::Body::New();
  fresh->initForDynamicObject({}, b2dw::BodyInfo());
  // The old body's world is gone, so deleting it must not destroy the body in the second world.
  b2dw::Body::Delete(old);
  EXPECT_EQ(second->world().GetBodyCount(), 1);
  b2dw::Body::Delete(fresh);
  b2dw::Manager::Delete(second);
}

TEST(BodyLifetime, EqualityComparesTheBox2DBodies) {
  b2dw::Manager* manager = b2dw::Manager::New();
  b2dw::Body* a = b2dw::Body::New();
  b2dw::Body* b = b2dw::Body::New();
  EXPECT_TRUE(a->isEquals(b));  // neither initialised
  a->initForStaticObject({}, b2dw::BodyInfo());
  // Once a has a Box2D body, it differs from the uninitialised b but still equals itself.
  EXPECT_FALSE(a->isEquals(b));
  EXPECT_TRUE(a->isEquals(a));
  b2dw::Body::Delete(a);
  b2dw::Body::Delete(b);
  b2dw::Manager::Delete(manager);
}

}  // namespace
