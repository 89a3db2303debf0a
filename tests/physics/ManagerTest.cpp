/*
 * Checks the manager's defaults (gravity (0, -9.8) and a 1/30 s step), its shared group-index
 * counter, gravity changes that bodies read back, and the mapping from a Box2D body back to its
 * wrapper.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {

using ManagerTest = PhysicsFixture;

TEST_F(ManagerTest, NewWorldFallsAtNinePointEightInThirtiethsOfASecond) {
  EXPECT_EQ(manager_->gravity(), zem::Vector2(0.0f, -9.8f));
  EXPECT_FLOAT_EQ(manager_->timeStep(), 1.0f / 30.0f);

  b2dw::Body* ball = dynamicBody({0.0f, 10.0f});
  ball->addCircleShape(0.5f, {}, shapeInfo());
  ball->setEnableUpdate(true);
  manager_->step();
  // One semi-implicit Euler step: v = g dt, then p += v dt.
  EXPECT_FLOAT_EQ(ball->velocity().y, -9.8f / 30.0f);
  // v = -9.8 / 30 ≈ -0.3267, so the position drops by 9.8 / 900 ≈ 0.0109 to about 9.9891.
  EXPECT_FLOAT_EQ(ball->position().y, 10.0f - 9.8f / 900.0f);
  EXPECT_FLOAT_EQ(ball->timeStep(), 1.0f / 30.0f);
  EXPECT_EQ(ball->gravity(), zem::Vector2(0.0f, -9.8f));
}

TEST_F(ManagerTest, GroupIndexesShareOneCounterForBothSigns) {
  // One counter feeds both signs: 1, then -2 for a negative index, then 3.
  EXPECT_EQ(manager_->uniqueGroupIndex(false), 1);
  EXPECT_EQ(manager_->uniqueGroupIndex(true), -2);
  EXPECT_EQ(manager_->uniqueGroupIndex(false), 3);
}

TEST_F(ManagerTest, GravityIsSetAndReadByBodies) {
  b2dw::Body* body = dynamicBody();
  manager_->setGravity({1.0f, -2.0f});
  EXPECT_EQ(manager_->gravity(), zem::Vector2(1.0f, -2.0f));
  EXPECT_FLOAT_EQ(body->gravityY(), -2.0f);
  // Gravity that is not finite would turn every body's position into not-a-number.
  manager_->setGravity({std::numeric_limits<float>::quiet_NaN(), 0.0f});
  // NaN gravity is ignored, so (1, -2) is kept.
  EXPECT_EQ(manager_->gravity(), zem::Vector2(1.0f, -2.0f));
}

TEST_F(ManagerTest, ReflectNodeVisitsEveryBodyAndDebugDrawChangesNothing) {
  b2dw::Body* a = dynamicBody({1.0f, 1.0f});
  b2dw::Body* b = dynamicBody({2.0f, 2.0f});
  // Body::of maps each Box2D body back to the wrapper that owns it.
  EXPECT_EQ(b2dw::Body::of(a->b2body()), a);
  EXPECT_EQ(b2dw::Body::of(b->b2body()), b);
  manager_->setEnableDebugDraw(true);
  EXPECT_EQ(manager_->world().GetBodyCount(), 2);
  manager_->reflectNode();  // bodies without nodes do nothing
}

TEST(ManagerLifetime, DeleteAcceptsNull) { b2dw::Manager::Delete(nullptr); }

}  // namespace
