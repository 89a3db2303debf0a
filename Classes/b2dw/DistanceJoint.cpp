#include "b2dw/DistanceJoint.h"

#include "b2dw/Body.h"
#include "b2dw/Convert.h"
#include "b2dw/Manager.h"

namespace b2dw {
namespace {

// A rigid joint holds its length as both limits. Box2D keeps the lower limit at or below the upper
// one, so the limit on the side the length moves to changes first.
void setRigidLength(b2DistanceJoint& joint, float length) {
  if (length < joint.GetMinLength()) {
    joint.SetMinLength(length);
    joint.SetMaxLength(length);
  } else {
    joint.SetMaxLength(length);
    joint.SetMinLength(length);
  }
  joint.SetLength(length);
}

// A spring is free to stretch and shrink around its length.
void setSpringRange(b2DistanceJoint& joint) {
  joint.SetMinLength(0.0f);
  joint.SetMaxLength(b2_maxFloat);
}

}  // namespace

DistanceJoint::DistanceJoint(Body& owner, Body& other, const DistanceJointInfo& info) {
  attach(getSingleton()->createDistanceJoint(owner.b2body(), other.b2body(), info), info.frequencyHz,
         info.dampingRatio);
}

float DistanceJoint::anchorDistance() const { return joint<b2DistanceJoint>().GetLength(); }

void DistanceJoint::setAnchorDistance(float length) {
  b2DistanceJoint& j = joint<b2DistanceJoint>();
  if (springFrequency() > 0.0f) {
    j.SetLength(length);
  } else {
    setRigidLength(j, length);
  }
}

zem::Vector2 DistanceJoint::reactionForce(float inverseTimeStep) const {
  return toZem(joint<b2DistanceJoint>().GetReactionForce(inverseTimeStep));
}

void DistanceJoint::setFrequency(float hertz) {
  b2DistanceJoint& j = joint<b2DistanceJoint>();
  bool wasSpring = springFrequency() > 0.0f;
  bool isSpring = hertz > 0.0f;
  if (isSpring && !wasSpring) {
    setSpringRange(j);
  } else if (!isSpring && wasSpring) {
    setRigidLength(j, j.GetLength());
  }
  setSpring(hertz, springDampingRatio());
}

float DistanceJoint::frequency() const { return springFrequency(); }

}  // namespace b2dw
