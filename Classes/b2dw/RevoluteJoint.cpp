/*
 * Builds a revolute joint through the manager and forwards each script-facing accessor to the
 * underlying b2RevoluteJoint. Angles are radians, and only reactionTorque changes what Box2D
 * answers.
 */
#include "b2dw/RevoluteJoint.h"

#include "b2dw/Body.h"
#include "b2dw/Convert.h"
#include "b2dw/Manager.h"

namespace b2dw {

RevoluteJoint::RevoluteJoint(Body& owner, Body& other, const RevoluteJointInfo& info) {
  // Owner becomes body A and other body B, with one world anchor shared by both.
  attach(getSingleton()->createRevoluteJoint(owner.b2body(), other.b2body(), info), 0.0f, 0.0f);
}

zem::Vector2 RevoluteJoint::reactionForce(float inverseTimeStep) const {
  return toZem(joint<b2RevoluteJoint>().GetReactionForce(inverseTimeStep));
}

// Box2D counts the motor's impulse in the reaction torque; the scripts read the limit's alone.
float RevoluteJoint::reactionTorque(float inverseTimeStep) const {
  const b2RevoluteJoint& j = joint<b2RevoluteJoint>();
  // Both terms scale by inverseTimeStep: with a total of 5 N·m and a motor share of 3 N·m, the
  // scripts read 2.
  return j.GetReactionTorque(inverseTimeStep) - j.GetMotorTorque(inverseTimeStep);
}

// Body B's angle minus body A's, minus the reference angle, in radians.
float RevoluteJoint::angle() const { return joint<b2RevoluteJoint>().GetJointAngle(); }

float RevoluteJoint::speed() const { return joint<b2RevoluteJoint>().GetJointSpeed(); }

float RevoluteJoint::referenceAngle() const { return joint<b2RevoluteJoint>().GetReferenceAngle(); }

bool RevoluteJoint::enableLimit() const { return joint<b2RevoluteJoint>().IsLimitEnabled(); }

float RevoluteJoint::lowerAngle() const { return joint<b2RevoluteJoint>().GetLowerLimit(); }

float RevoluteJoint::upperAngle() const { return joint<b2RevoluteJoint>().GetUpperLimit(); }

float RevoluteJoint::maxMotorTorque() const { return joint<b2RevoluteJoint>().GetMaxMotorTorque(); }

void RevoluteJoint::setMaxMotorTorque(float torque) { joint<b2RevoluteJoint>().SetMaxMotorTorque(torque); }

void RevoluteJoint::setLimits(float lower, float upper) {
  // Limits are in radians; a pair that isOrderedRange rejects is dropped and the old limits stay.
  if (isOrderedRange(lower, upper)) {
    joint<b2RevoluteJoint>().SetLimits(lower, upper);
  }
}

bool RevoluteJoint::isMotorEnabled() const { return joint<b2RevoluteJoint>().IsMotorEnabled(); }

void RevoluteJoint::setMotorEnabled(bool enabled) { joint<b2RevoluteJoint>().EnableMotor(enabled); }

void RevoluteJoint::setMotorSpeed(float speed) { joint<b2RevoluteJoint>().SetMotorSpeed(speed); }

float RevoluteJoint::motorSpeed() const { return joint<b2RevoluteJoint>().GetMotorSpeed(); }

}  // namespace b2dw
