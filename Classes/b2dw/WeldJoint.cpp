/*
 * Builds a weld joint with its spring settings taken from info, and forwards spring edits to
 * JointBase.
 */
#include "b2dw/WeldJoint.h"

#include "b2dw/Body.h"
#include "b2dw/Convert.h"
#include "b2dw/Manager.h"

namespace b2dw {

WeldJoint::WeldJoint(Body& owner, Body& other, const WeldJointInfo& info) {
  attach(getSingleton()->createWeldJoint(owner.b2body(), other.b2body(), info), info.frequencyHz, info.dampingRatio);
}

zem::Vector2 WeldJoint::reactionForce(float inverseTimeStep) const {
  return toZem(joint<b2WeldJoint>().GetReactionForce(inverseTimeStep));
}

// Each setter re-sends both values, keeping the one not given, so setSpring always sees a full
// pair.
void WeldJoint::setFrequency(float hertz) { setSpring(hertz, springDampingRatio()); }

float WeldJoint::frequency() const { return springFrequency(); }

void WeldJoint::setDampingRatio(float ratio) { setSpring(springFrequency(), ratio); }

float WeldJoint::dampingRatio() const { return springDampingRatio(); }

}  // namespace b2dw
