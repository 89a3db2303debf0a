/*
 * Drives each joint kind that b2dw::Body offers (rope, distance, prismatic, revolute, weld, wheel)
 * through a simulated world and checks both the wrapper's getters and where the bodies end up.
 * Each test builds bodies with the JointFixture helpers and attaches a joint through the owning
 * body, which returns the joint's slot index. It then advances the world with steps and compares
 * distances or joint readings with values worked out from gravity 9.8 and the 1/30 s step. Setters
 * are called between runs of steps, so each check reads the state the previous setter produced.
 * The last test puts one joint of each of these kinds on one body and checks that calls a kind
 * cannot serve change nothing and answer zero, false or an empty vector.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "JointFixture.h"

namespace {

using JointBehaviourTest = JointFixture;

TEST_F(JointBehaviourTest, RopeHoldsAtItsLengthAndAllowsSlack) {
  b2dw::Body* top = anchorBlock({0, 10});
  b2dw::Body* weight = ball({0, 7});
  b2dw::RopeJointInfo info;
  info.anchor0 = {0, 10};
  info.anchor1 = {0, 7};
  // The first joint on a body takes slot 0, and its starting length is the distance between the
  // two anchors: 10 - 7 = 3.
  int32_t rope = top->addRopeJoint(weight, info);
  ASSERT_EQ(rope, 0);
  EXPECT_FLOAT_EQ(top->jointAnchorDistance(rope), 3.0f);

  steps(60);
  EXPECT_NEAR(distance(top, weight), 3.0f, 0.02f);  // hangs at its length

  // At y 8.5 the weight is only 1.5 below the top, well inside the 3 m rope, so the rope exerts
  // nothing on the next step.
  weight->resetPosition({0, 8.5f});  // slack: it falls freely until the rope is taut again
  weight->resetVelocity({0, 0});
  steps(1);
  // With the rope slack, one step from rest gives v = g dt = -9.8 / 30 ≈ -0.327.
  EXPECT_NEAR(weight->velocity().y, -9.8f / 30.0f, 1e-3f);
  steps(60);
  EXPECT_NEAR(distance(top, weight), 3.0f, 0.02f);

  // Lengthening the rope to 5 lets the weight drop until it hangs 5 below the anchor, checked
  // after 90 steps (3 s).
  top->setJointAnchorDistance(rope, 5.0f);
  EXPECT_FLOAT_EQ(top->jointAnchorDistance(rope), 5.0f);
  steps(90);
  EXPECT_NEAR(distance(top, weight), 5.0f, 0.02f);

  // The rope pulls, it never pushes.
  EXPECT_EQ(top->jointReactionForce(rope), zem::Vector2());
}

TEST_F(JointBehaviourTest, RigidDistanceKeepsTheInfoLengthAndChangesItAtRunTime) {
  noGravity();
  b2dw::Body* centre = anchorBlock({0, 0});
  b2dw::Body* weight = ball({2, 0});
  b2dw::DistanceJointInfo info;
  info.anchor0 = {0, 0};
  info.anchor1 = {2, 0};
  // The given length overrides the anchor distance of 2, so the joint pulls the weight in to 1.5.
  info.length = 1.5f;  // not the anchor distance
  int32_t joint = centre->addDistanceJoint(weight, info);
  ASSERT_EQ(joint, 0);
  EXPECT_FLOAT_EQ(centre->jointAnchorDistance(joint), 1.5f);
  steps(30);
  EXPECT_NEAR(distance(centre, weight), 1.5f, 0.01f);

  // Each new length is read back and then reached within 30 steps (1 s), going shorter, then
  // longer, then to 2, which the rigidity check below relies on.
  for (float length : {0.8f, 3.0f, 2.0f}) {
    SCOPED_TRACE(length);
    centre->setJointAnchorDistance(joint, length);
    EXPECT_FLOAT_EQ(centre->jointAnchorDistance(joint), length);
    steps(30);
    EXPECT_NEAR(distance(centre, weight), length, 0.01f);
  }
  // Rigid: pushing the weight inwards does not shorten the joint.
  weight->resetVelocity({-3, 0});
  steps(10);
  // After ten steps of inward velocity 3, the distance is still 2, the last length set in the
  // loop.
  EXPECT_NEAR(distance(centre, weight), 2.0f, 0.01f);
}

TEST_F(JointBehaviourTest, DistanceSpringStretchesAndBecomesRigidAtFrequencyZero) {
  b2dw::Body* top = anchorBlock({0, 10});
  // The weight has mass 2, yet the expected stretch below does not depend on it, because the
  // spring's stiffness scales with the effective mass: k = m w^2.
  b2dw::Body* weight = ball({0, 8}, 2.0f);
  b2dw::DistanceJointInfo info;
  info.anchor0 = {0, 10};
  info.anchor1 = {0, 8};
  info.length = 2.0f;
  info.frequencyHz = 1.0f;
  info.dampingRatio = 1.0f;
  int32_t joint = top->addDistanceJoint(weight, info);
  EXPECT_FLOAT_EQ(top->jointFrequency(joint), 1.0f);
  steps(150);
  // At rest k x = m g: x = g / w^2.
  float omega = 2.0f * b2_pi;
  // At 1 Hz, w = 2 pi ≈ 6.283 and w^2 ≈ 39.48, so the stretch is 9.8 / 39.48 ≈ 0.248 and the
  // expected distance is about 2.248.
  EXPECT_NEAR(distance(top, weight), 2.0f + 9.8f / (omega * omega), 0.02f);

  top->setJointFrequency(joint, 0.0f);  // rigid at the length it was given
  EXPECT_FLOAT_EQ(top->jointFrequency(joint), 0.0f);
  steps(60);
  EXPECT_NEAR(distance(top, weight), 2.0f, 0.01f);

  top->setJointFrequency(joint, 4.0f);
  top->setJointAnchorDistance(joint, 1.0f);
  steps(150);
  omega = 8.0f * b2_pi;
  // At 4 Hz, w = 8 pi and w^2 ≈ 631.7, so the stretch is about 0.0155 and the spring settles near
  // 1.0155 after both frequency and length have changed.
  EXPECT_NEAR(distance(top, weight), 1.0f + 9.8f / (omega * omega), 0.02f);
}

TEST_F(JointBehaviourTest, PrismaticSlidesByItsMotorUpToItsLimits) {
  b2dw::Body* rail = anchorBlock({0, 0});
  b2dw::Body* slider = box({0, 0});
  b2dw::PrismaticJointInfo info;
  info.anchor = {0, 0};
  info.axis = {1, 0};
  info.enableLimit = true;
  info.lowerTranslation = -1.0f;
  info.upperTranslation = 1.0f;
  info.enableMotor = true;
  info.motorSpeed = 2.0f;
  info.maxMotorTorque = 50.0f;  // the motor's force
  int32_t joint = rail->addPrismaticJoint(slider, info);
  ASSERT_EQ(joint, 0);
  // The value given as maxMotorTorque is read back by jointMaxMotorForce for a prismatic joint.
  EXPECT_FLOAT_EQ(rail->jointMaxMotorForce(joint), 50.0f);
  EXPECT_TRUE(rail->isJointMotorEnabled(joint));
  EXPECT_FLOAT_EQ(rail->jointMotorSpeed(joint), 2.0f);

  steps(60);
  // At speed 2 the motor would travel 4 in 60 steps (2 s), so the slider stops at the upper limit
  // of 1.
  EXPECT_NEAR(rail->jointTranslation(joint), 1.0f, 0.01f);
  // The rail carries the slider's weight; along the axis the limit holds against the motor.
  EXPECT_NEAR(slider->position().y, 0.0f, 1e-3f);
  EXPECT_NEAR(rail->jointReactionForce(joint).x, 0.0f, 0.01f);
  // The slider box has mass 1 under gravity 9.8, so the rail's perpendicular reaction is 1 × 9.8.
  EXPECT_NEAR(rail->jointReactionForce(joint).y, 9.8f, 0.01f);

  rail->setJointLimits(joint, -2.0f, 2.0f);
  rail->setJointMotorSpeed(joint, -3.0f);
  steps(60);
  // At speed -3 for 2 s the slider passes the old lower limit of -1 and stops at the widened limit
  // of -2.
  EXPECT_NEAR(rail->jointTranslation(joint), -2.0f, 0.01f);
  EXPECT_FLOAT_EQ(rail->jointLowerLimit(joint), -2.0f);
  EXPECT_FLOAT_EQ(rail->jointUpperLimit(joint), 2.0f);

  rail->setJointLimits(joint, 3.0f, -3.0f);  // not a range: kept as they were
  EXPECT_FLOAT_EQ(rail->jointLowerLimit(joint), -2.0f);
  EXPECT_FLOAT_EQ(rail->jointUpperLimit(joint), 2.0f);

  rail->setJointMotorEnabled(joint, false);
  rail->setJointMaxMotorForce(joint, 7.0f);
  EXPECT_FALSE(rail->isJointMotorEnabled(joint));
  EXPECT_FLOAT_EQ(rail->jointMaxMotorForce(joint), 7.0f);
  // Anchor A stays at the rail's origin. Anchor B's world position follows the slider to x ≈ -2,
  // while its local anchor stays at the slider's own origin.
  EXPECT_EQ(rail->jointAnchorAPos(joint), zem::Vector2(0, 0));
  EXPECT_NEAR(rail->jointAnchorBPos(joint).x, -2.0f, 0.01f);
  EXPECT_EQ(rail->jointLocalAnchorBPos(joint), zem::Vector2(0, 0));
}

TEST_F(JointBehaviourTest, RevoluteSwingsToItsLimitAndTurnsByItsMotor) {
  b2dw::Body* pivot = anchorBlock({0, 0});
  // The box's centre sits 1 to the right of the pivot, so gravity turns it clockwise, toward
  // negative angles.
  b2dw::Body* arm = box({1, 0});
  b2dw::RevoluteJointInfo info;
  info.anchor0 = {0, 0};
  info.enableLimit = true;
  info.lowerAngle = -0.5f;
  info.upperAngle = 0.5f;
  info.referenceAngle = 0.0f;
  int32_t joint = pivot->addRevoluteJoint(arm, info);
  ASSERT_EQ(joint, 0);
  EXPECT_TRUE(pivot->jointEnableLimit(joint));
  EXPECT_FLOAT_EQ(pivot->jointLowerAngle(joint), -0.5f);
  EXPECT_FLOAT_EQ(pivot->jointUpperAngle(joint), 0.5f);

  steps(120);  // the arm falls clockwise onto the lower limit
  // Starting from angle 0, the arm comes to rest on the lower limit of -0.5.
  EXPECT_NEAR(pivot->jointAngle(joint), -0.5f, 0.01f);
  EXPECT_NEAR(pivot->jointSpeed(joint), 0.0f, 0.01f);
  // The limit carries the weight's torque about the pivot: m g x.
  EXPECT_NEAR(pivot->jointReactionTorque(joint), 9.8f * std::cos(0.5f), 0.1f);

  // A motor without a limit: the torque it spends is not the joint's reaction torque.
  manager_->setGravity({0, 0});
  // Within 30 steps at speed 1 the arm turns about 1 rad, far short of ±100, so only the motor
  // acts.
  pivot->setJointLimits(joint, -100.0f, 100.0f);
  pivot->setJointMotorEnabled(joint, true);
  pivot->setJointMaxMotorTorque(joint, 100.0f);
  pivot->setJointMotorSpeed(joint, 1.0f);
  EXPECT_FLOAT_EQ(pivot->jointMaxMotorTorque(joint), 100.0f);
  steps(30);
  // With up to 100 of torque and no gravity, the motor reaches speed 1 within 30 steps (1 s).
  EXPECT_NEAR(pivot->jointSpeed(joint), 1.0f, 1e-3f);
  // Reads the Box2D joint directly. Passing 30, the inverse of the 1/30 s step, gives the raw
  // reaction torque to set against the wrapper's value.
  auto& b2joint = b2JointOf<b2RevoluteJoint>(pivot);
  EXPECT_GT(std::abs(b2joint.GetReactionTorque(30.0f)), 0.01f);  // the body's damping resists the motor
  EXPECT_NEAR(pivot->jointReactionTorque(joint), 0.0f, 1e-5f);
}

TEST_F(JointBehaviourTest, RevoluteReferenceAngleComesFromTheInfo) {
  b2dw::Body* a = anchorBlock({0, 0});
  b2dw::BodyInfo turned = bodyInfo();
  turned.angle = 1.2f;
  b2dw::Body* b = dynamicBody({1, 0}, turned);
  b2dw::RevoluteJointInfo info;
  info.anchor0 = {0, 0};
  info.referenceAngle = 0.5f;
  int32_t joint = a->addRevoluteJoint(b, info);
  EXPECT_FLOAT_EQ(a->jointReferenceAngle(joint), 0.5f);
  // The joint angle is body B's angle minus body A's angle minus the reference angle: 1.2 - 0 -
  // 0.5 = 0.7.
  EXPECT_FLOAT_EQ(a->jointAngle(joint), 1.2f - 0.5f);
}

TEST_F(JointBehaviourTest, WeldHoldsAndReportsBox2DsReactionAtThirtyStepsPerSecond) {
  b2dw::Body* wall = anchorBlock({0, 0});
  // The shelf has mass 2 and its centre is at x 0.5, to the right of the weld anchor at 0.25.
  b2dw::Body* shelf = box({0.5f, 0}, 2.0f);
  b2dw::WeldJointInfo info;
  info.anchor = {0.25f, 0};
  int32_t joint = wall->addWeldJoint(shelf, info);
  steps(10);
  EXPECT_NEAR(shelf->position().y, 0.0f, 0.01f);
  zem::Vector2 force = wall->jointReactionForce(joint);
  // The wrapper's force must equal Box2D's reaction force at the inverse step exactly, not merely
  // within a tolerance.
  b2Vec2 expected = b2JointOf<b2WeldJoint>(wall).GetReactionForce(1.0f / manager_->timeStep());
  EXPECT_EQ(force.x, expected.x);
  EXPECT_EQ(force.y, expected.y);
  // With mass 2, the weld carries 2 × 9.8 = 19.6 upward.
  EXPECT_NEAR(force.y, 2.0f * 9.8f, 0.05f);

  wall->setJointFrequency(joint, 2.0f);
  wall->setJointDampingRatio(joint, 0.3f);
  EXPECT_FLOAT_EQ(wall->jointFrequency(joint), 2.0f);
  EXPECT_FLOAT_EQ(wall->jointDampingRatio(joint), 0.3f);
  steps(60);  // a soft weld lets the shelf sag
  // Sagging turns the shelf clockwise, so its angle drops below -0.01.
  EXPECT_LT(shelf->angle(), -0.01f);
}

TEST_F(JointBehaviourTest, WheelTurnsByItsMotor) {
  noGravity();
  b2dw::Body* car = anchorBlock({0, 1});
  b2dw::Body* wheel = ball({0, 0});
  b2dw::WheelJointInfo info;
  info.anchor = {0, 0};
  info.axis = {0, 1};
  info.frequencyHz = 4.0f;
  info.dampingRatio = 0.7f;
  info.motorSpeed = -5.0f;
  info.maxMotorTorque = 100.0f;
  int32_t joint = car->addWheelJoint(wheel, info);
  // The info sets a speed and a torque but does not enable the motor, so the motor starts off.
  EXPECT_FALSE(car->isJointMotorEnabled(joint));
  car->setJointMotorEnabled(joint, true);
  EXPECT_TRUE(car->isJointMotorEnabled(joint));
  EXPECT_FLOAT_EQ(car->jointMotorSpeed(joint), -5.0f);
  steps(30);
  // With no gravity and up to 100 of torque, the wheel reaches -5 rad/s within 30 steps.
  EXPECT_NEAR(wheel->angularVelocity(), -5.0f, 1e-3f);
  car->setJointMotorSpeed(joint, 2.0f);
  steps(30);
  EXPECT_NEAR(wheel->angularVelocity(), 2.0f, 1e-3f);
  EXPECT_EQ(car->jointAnchorAPos(joint), zem::Vector2(0, 0));
  // The local anchor on the car is the world anchor (0, 0) minus the car's position (0, 1).
  EXPECT_EQ(car->jointLocalAnchorAPos(joint), zem::Vector2(0, -1));
  EXPECT_EQ(car->jointLocalAnchorBPos(joint), zem::Vector2(0, 0));
}

// Every operation that a kind does not support answers its default and changes nothing.
TEST_F(JointBehaviourTest, OperationsAKindDoesNotSupportAnswerDefaults) {
  b2dw::Body* a = anchorBlock({0, 0});
  b2dw::Body* b = box({1, 0});
  b2dw::DistanceJointInfo distance;
  distance.anchor1 = {1, 0};
  distance.length = 1.0f;
  distance.dampingRatio = 0.5f;
  b2dw::PrismaticJointInfo prismatic;
  prismatic.axis = {1, 0};
  b2dw::RevoluteJointInfo revolute;
  revolute.anchor0 = {0.5f, 0};
  b2dw::RopeJointInfo rope;
  rope.anchor1 = {1, 0};
  b2dw::WeldJointInfo weld;
  b2dw::WheelJointInfo wheel;
  wheel.axis = {0, 1};
  wheel.frequencyHz = 2.0f;
  // The six joints fill slots 0 to 5 in the order they are added, so the wheel lands in slot 5.
  const int32_t d = a->addDistanceJoint(b, distance);
  const int32_t p = a->addPrismaticJoint(b, prismatic);
  const int32_t r = a->addRevoluteJoint(b, revolute);
  const int32_t o = a->addRopeJoint(b, rope);
  const int32_t w = a->addWeldJoint(b, weld);
  const int32_t h = a->addWheelJoint(b, wheel);
  ASSERT_EQ(h, 5);
  steps(2);
  // The motor setters go to the distance, rope, weld and wheel slots. Of these, only the wheel has
  // a motor, and it is switched off again below.
  for (int32_t slot : {d, o, w, h}) {
    a->setJointMotorEnabled(slot, true);
    a->setJointMotorSpeed(slot, 3.0f);
    a->setJointMaxMotorTorque(slot, 3.0f);
  }
  a->setJointMotorEnabled(h, false);
  // Each of these setters targets a joint of a kind it does not serve: limits on a weld, frequency
  // on a prismatic, length on a revolute.
  a->setJointDampingRatio(d, 0.9f);
  a->setJointLimits(w, -1.0f, 1.0f);
  a->setJointFrequency(p, 5.0f);
  a->setJointAnchorDistance(r, 5.0f);

  EXPECT_FALSE(a->isJointMotorEnabled(d));
  EXPECT_EQ(a->jointMotorSpeed(o), 0.0f);
  EXPECT_EQ(a->jointDampingRatio(d), 0.0f);  // applied at creation, not exposed
  EXPECT_EQ(a->jointAngle(p), 0.0f);
  EXPECT_EQ(a->jointTranslation(r), 0.0f);
  EXPECT_EQ(a->jointTranslation(h), 0.0f);
  EXPECT_EQ(a->jointReactionForce(o), zem::Vector2());
  EXPECT_EQ(a->jointReactionForce(h), zem::Vector2());
  EXPECT_EQ(a->jointReactionTorque(w), 0.0f);
  EXPECT_EQ(a->jointFrequency(p), 0.0f);
  EXPECT_EQ(a->jointFrequency(h), 0.0f);  // the wheel's spring is not exposed
  EXPECT_EQ(a->jointAnchorDistance(r), 0.0f);
  EXPECT_EQ(a->jointMaxMotorTorque(w), 0.0f);
  EXPECT_EQ(a->jointMaxMotorForce(r), 0.0f);
  EXPECT_EQ(a->jointLowerLimit(r), 0.0f);
  EXPECT_EQ(a->jointUpperAngle(p), 0.0f);
  EXPECT_FALSE(a->jointEnableLimit(p));
  EXPECT_EQ(a->jointReferenceAngle(w), 0.0f);
  EXPECT_EQ(a->jointSpeed(h), 0.0f);
  EXPECT_EQ(a->jointAnchorAPos(d), zem::Vector2());
  EXPECT_EQ(a->jointLocalAnchorBPos(r), zem::Vector2());
  // The distance joint keeps the length 1 it was created with; the length set on the revolute slot
  // does not reach it.
  EXPECT_FLOAT_EQ(a->jointAnchorDistance(d), 1.0f);
}

}  // namespace
