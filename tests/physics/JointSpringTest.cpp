/*
 * Recomputes in double the stiffness and damping that Box2D joints should hold for a given
 * frequency and damping ratio, and compares them with what the wrapper writes into distance, weld
 * and wheel joints. massesOf gives each body's inverse mass and inverse central inertia. Each test
 * combines these with the anchor geometry of its joint kind into an effective mass, and springOf
 * turns that into stiffness and damping. The Box2D joint is read through b2JointOf and checked
 * with relative tolerances.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "JointFixture.h"

// Springs keep the rule of frequency and damping ratio over the joint's effective mass, worked out
// anew from the bodies' state at every step.

namespace {

using JointSpringTest = JointFixture;

// A body's inverse mass, its inverse inertia about the centre of mass, and its world centre.
struct Masses {
  double invMass;
  double invInertia;
  b2Vec2 centre;
};

// A body's inverse mass and inverse central inertia, in double, from its shapes.
Masses massesOf(b2Body* body) {
  // A non-dynamic body counts as infinitely heavy, adding zero to every effective-mass sum.
  if (body->GetType() != b2_dynamicBody) {
    return {0.0, 0.0, body->GetWorldCenter()};
  }
  double mass = body->GetMass();
  b2Vec2 c = body->GetLocalCenter();
  // GetInertia is taken about the body origin, so the parallel-axis term mass × |centre|² is
  // subtracted.
  double inertia = body->GetInertia() - mass * (c.x * c.x + c.y * c.y);
  // A fixed-rotation body lends no turning mass, so its inverse inertia is 0.
  return {1.0 / mass, body->IsFixedRotation() ? 0.0 : 1.0 / inertia, body->GetWorldCenter()};
}

// The z component of the 2D cross product a × b.
double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

struct Expected {
  double stiffness;
  double damping;
};

// stiffness = m w^2 and damping = 2 m ratio w, with w = 2 pi hertz. For example, m = 1 at 1 Hz
// with ratio 0.5 gives stiffness ≈ 39.48 and damping ≈ 6.283.
Expected springOf(double effectiveMass, double hertz, double ratio) {
  double omega = 2.0 * M_PI * hertz;
  return {effectiveMass * omega * omega, 2.0 * effectiveMass * ratio * omega};
}

TEST_F(JointSpringTest, DistanceSpringFollowsTheEffectiveMassAlongTheJoint) {
  b2dw::Body* a = box({0, 0}, 3.0f);
  b2dw::Body* b = box({2, 1}, 1.5f);
  b->setAngularDamping(0.0f);
  a->setAngularDamping(0.0f);
  b2dw::DistanceJointInfo info;
  info.anchor0 = {0.2f, 0.1f};  // off both centres, so the turning masses count
  info.anchor1 = {1.9f, 1.2f};
  info.length = 2.0f;
  info.frequencyHz = 1.5f;
  info.dampingRatio = 0.4f;
  a->addDistanceJoint(b, info);
  // The angular impulse turns body a, so the anchor arms and the effective mass change from step
  // to step.
  a->applyAngularImpulse(0.5f);
  auto& joint = b2JointOf<b2DistanceJoint>(a);

  for (int step = 0; step < 3; ++step) {
    // The step works the spring out from the state it starts from.
    Masses ma = massesOf(joint.GetBodyA());
    Masses mb = massesOf(joint.GetBodyB());
    b2Vec2 rA = joint.GetBodyA()->GetWorldPoint(joint.GetLocalAnchorA()) - ma.centre;
    b2Vec2 rB = joint.GetBodyB()->GetWorldPoint(joint.GetLocalAnchorB()) - mb.centre;
    double ux = (mb.centre.x + rB.x) - (ma.centre.x + rA.x);
    double uy = (mb.centre.y + rB.y) - (ma.centre.y + rA.y);
    double len = std::hypot(ux, uy);
    ux /= len;
    uy /= len;
    double crA = cross(rA.x, rA.y, ux, uy);
    double crB = cross(rB.x, rB.y, ux, uy);
    // Effective mass along the unit vector u between the anchors: 1 / (1/mA + (rA × u)²/IA + 1/mB
    // + (rB × u)²/IB).
    double m = 1.0 / (ma.invMass + ma.invInertia * crA * crA + mb.invMass + mb.invInertia * crB * crB);
    Expected e = springOf(m, 1.5, 0.4);
    manager_->step();
    EXPECT_NEAR(joint.GetStiffness(), e.stiffness, e.stiffness * 1e-4);
    EXPECT_NEAR(joint.GetDamping(), e.damping, e.damping * 1e-4);
  }
}

TEST_F(JointSpringTest, WeldSpringUsesTheTurningMassOfBothBodies) {
  b2dw::Body* a = box({0, 0}, 2.0f);
  b2dw::Body* b = ball({1, 0}, 3.0f);
  b2dw::WeldJointInfo info;
  info.anchor = {0.5f, 0};
  info.frequencyHz = 3.0f;
  info.dampingRatio = 0.2f;
  a->addWeldJoint(b, info);
  auto& joint = b2JointOf<b2WeldJoint>(a);
  // The weld's angular spring resists relative turning, so only the two inverse inertias add.
  double m = 1.0 / (massesOf(joint.GetBodyA()).invInertia + massesOf(joint.GetBodyB()).invInertia);
  Expected e = springOf(m, 3.0, 0.2);
  EXPECT_NEAR(joint.GetStiffness(), e.stiffness, e.stiffness * 1e-5);  // set at creation
  EXPECT_NEAR(joint.GetDamping(), e.damping, e.damping * 1e-5);

  a->setJointFrequency(0, 0.0f);  // rigid
  EXPECT_EQ(joint.GetStiffness(), 0.0f);
  EXPECT_EQ(joint.GetDamping(), 0.0f);
  steps(2);
  EXPECT_EQ(joint.GetStiffness(), 0.0f);

  a->setJointFrequency(0, 3.0f);
  b->setFixedRotation(true);  // a body that cannot turn lends no turning mass
  manager_->step();
  // With b unable to turn, only a's inertia is left.
  m = 1.0 / massesOf(joint.GetBodyA()).invInertia;
  e = springOf(m, 3.0, 0.2);
  EXPECT_NEAR(joint.GetStiffness(), e.stiffness, e.stiffness * 1e-5);
}

TEST_F(JointSpringTest, WheelSpringUsesTheMassAlongTheAxis) {
  b2dw::Body* car = box({0, 1}, 4.0f);
  b2dw::Body* wheel = ball({0.3f, 0}, 1.0f);
  b2dw::WheelJointInfo info;
  info.anchor = {0.3f, 0};
  info.axis = {0, 1};
  info.frequencyHz = 4.0f;
  info.dampingRatio = 0.7f;
  car->addWheelJoint(wheel, info);
  auto& joint = b2JointOf<b2WheelJoint>(car);
  Masses ma = massesOf(joint.GetBodyA());
  Masses mb = massesOf(joint.GetBodyB());
  b2Vec2 rA = joint.GetBodyA()->GetWorldPoint(joint.GetLocalAnchorA()) - ma.centre;
  b2Vec2 rB = joint.GetBodyB()->GetWorldPoint(joint.GetLocalAnchorB()) - mb.centre;
  b2Vec2 ax = joint.GetBodyA()->GetWorldVector(joint.GetLocalAxisA());
  double dx = mb.centre.x + rB.x - ma.centre.x - rA.x;
  double dy = mb.centre.y + rB.y - ma.centre.y - rA.y;
  // Body A's arm about the axis runs from its centre to the anchor on B, that is, d + rA.
  double sAx = cross(dx + rA.x, dy + rA.y, ax.x, ax.y);
  double sBx = cross(rB.x, rB.y, ax.x, ax.y);
  double m = 1.0 / (ma.invMass + mb.invMass + ma.invInertia * sAx * sAx + mb.invInertia * sBx * sBx);
  Expected e = springOf(m, 4.0, 0.7);
  // Checked right after creation, before any step.
  EXPECT_NEAR(joint.GetStiffness(), e.stiffness, e.stiffness * 1e-5);
  EXPECT_NEAR(joint.GetDamping(), e.damping, e.damping * 1e-5);
}

}  // namespace
