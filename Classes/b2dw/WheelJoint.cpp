/*
 * Wraps a Box2D wheel joint between two bodies. The constructor has the manager singleton build
 * the joint from both bodies' Box2D bodies and the script's WheelJointInfo, then passes it to
 * attach with the suspension frequency and damping ratio; every other method is one call on
 * joint<b2WheelJoint>(), with positions converted by toZem.
 */
#include "b2dw/WheelJoint.h"

#include "b2dw/Body.h"
#include "b2dw/Convert.h"
#include "b2dw/Manager.h"

namespace b2dw {

WheelJoint::WheelJoint(Body& owner, Body& other, const WheelJointInfo& info) {
  attach(getSingleton()->createWheelJoint(owner.b2body(), other.b2body(), info), info.frequencyHz,
         info.dampingRatio);
}

// Anchors A and B are world points; the local variants give the same points in each body's own
// frame.
zem::Vector2 WheelJoint::anchorAPos() const { return toZem(joint<b2WheelJoint>().GetAnchorA()); }

zem::Vector2 WheelJoint::anchorBPos() const { return toZem(joint<b2WheelJoint>().GetAnchorB()); }

zem::Vector2 WheelJoint::localAnchorAPos() const { return toZem(joint<b2WheelJoint>().GetLocalAnchorA()); }

zem::Vector2 WheelJoint::localAnchorBPos() const { return toZem(joint<b2WheelJoint>().GetLocalAnchorB()); }

bool WheelJoint::isMotorEnabled() const { return joint<b2WheelJoint>().IsMotorEnabled(); }

void WheelJoint::setMotorEnabled(bool enabled) { joint<b2WheelJoint>().EnableMotor(enabled); }

void WheelJoint::setMotorSpeed(float speed) { joint<b2WheelJoint>().SetMotorSpeed(speed); }

float WheelJoint::motorSpeed() const { return joint<b2WheelJoint>().GetMotorSpeed(); }

}  // namespace b2dw
