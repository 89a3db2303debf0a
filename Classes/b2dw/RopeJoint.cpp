/*
 * Runs a rope as a Box2D distance joint whose maximum length is the rope length, read and written
 * directly.
 */
#include "b2dw/RopeJoint.h"

#include "b2dw/Body.h"
#include "b2dw/Manager.h"

namespace b2dw {

RopeJoint::RopeJoint(Body& owner, Body& other, const RopeJointInfo& info) {
  attach(getSingleton()->createRopeJoint(owner.b2body(), other.b2body(), info), 0.0f, 0.0f);
}

float RopeJoint::anchorDistance() const { return joint<b2DistanceJoint>().GetMaxLength(); }

void RopeJoint::setAnchorDistance(float length) { joint<b2DistanceJoint>().SetMaxLength(length); }

}  // namespace b2dw
