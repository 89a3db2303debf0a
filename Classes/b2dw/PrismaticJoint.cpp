/*
 * Builds a prismatic joint through the manager and forwards each script-facing accessor to the
 * underlying b2PrismaticJoint, turning Box2D vectors into zem vectors on the way out. Lengths and
 * translations are metres, forces newtons.
 */
#include "b2dw/PrismaticJoint.h"

#include "b2dw/Body.h"
#include "b2dw/Convert.h"
#include "b2dw/Manager.h"

namespace b2dw {

PrismaticJoint::PrismaticJoint(Body& owner, Body& other, const PrismaticJointInfo& info) {
  // Owner becomes body A and other body B; the manager answers null for input Box2D cannot take,
  // and that result is what attach receives.
  attach(getSingleton()->createPrismaticJoint(owner.b2body(), other.b2body(), info), 0.0f, 0.0f);
}

// Box2D multiplies the last step's impulse by inverseTimeStep, so with the manager's 1/30 s step,
// pass 30 to get newtons.
zem::Vector2 PrismaticJoint::reactionForce(float inverseTimeStep) const {
  return toZem(joint<b2PrismaticJoint>().GetReactionForce(inverseTimeStep));
}

float PrismaticJoint::reactionTorque(float inverseTimeStep) const {
  return joint<b2PrismaticJoint>().GetReactionTorque(inverseTimeStep);
}

zem::Vector2 PrismaticJoint::anchorAPos() const { return toZem(joint<b2PrismaticJoint>().GetAnchorA()); }

zem::Vector2 PrismaticJoint::anchorBPos() const { return toZem(joint<b2PrismaticJoint>().GetAnchorB()); }

zem::Vector2 PrismaticJoint::localAnchorAPos() const { return toZem(joint<b2PrismaticJoint>().GetLocalAnchorA()); }

zem::Vector2 PrismaticJoint::localAnchorBPos() const { return toZem(joint<b2PrismaticJoint>().GetLocalAnchorB()); }

// The distance of anchor B from anchor A along the axis, in metres.
float PrismaticJoint::translation() const { return joint<b2PrismaticJoint>().GetJointTranslation(); }

float PrismaticJoint::lowerLimit() const { return joint<b2PrismaticJoint>().GetLowerLimit(); }

float PrismaticJoint::upperLimit() const { return joint<b2PrismaticJoint>().GetUpperLimit(); }

void PrismaticJoint::setLimits(float lower, float upper) {
  // A pair that isOrderedRange rejects leaves the current limits in place, with no error.
  if (isOrderedRange(lower, upper)) {
    joint<b2PrismaticJoint>().SetLimits(lower, upper);
  }
}

void PrismaticJoint::setMaxMotorForce(float force) { joint<b2PrismaticJoint>().SetMaxMotorForce(force); }

float PrismaticJoint::maxMotorForce() const { return joint<b2PrismaticJoint>().GetMaxMotorForce(); }

bool PrismaticJoint::isMotorEnabled() const { return joint<b2PrismaticJoint>().IsMotorEnabled(); }

void PrismaticJoint::setMotorEnabled(bool enabled) { joint<b2PrismaticJoint>().EnableMotor(enabled); }

void PrismaticJoint::setMotorSpeed(float speed) { joint<b2PrismaticJoint>().SetMotorSpeed(speed); }

float PrismaticJoint::motorSpeed() const { return joint<b2PrismaticJoint>().GetMotorSpeed(); }

}  // namespace b2dw
