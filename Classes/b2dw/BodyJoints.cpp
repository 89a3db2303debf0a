/*
 * Adds, reads and removes the joints a body owns, each kept in a fixed array of kJointSlots slots
 * and named to scripts by slot number. addJoint builds a typed joint from this body and another
 * into the first empty slot. The many getters and setters all go through withJoint, which calls
 * one JointBase member on the joint at that slot. forgetJoints calls forget on every wrapper tied
 * to this body's Box2D joints, including those held in other bodies' slots.
 */
#include "b2dw/Body.h"
#include "b2dw/DistanceJoint.h"
#include "b2dw/Manager.h"
#include "b2dw/PrismaticJoint.h"
#include "b2dw/RevoluteJoint.h"
#include "b2dw/RopeJoint.h"
#include "b2dw/WeldJoint.h"
#include "b2dw/WheelJoint.h"

// Joint slots: each joint lives in a slot of the body that added it, as body A.

namespace b2dw {

template <class Joint, class Info>
int32_t Body::addJoint(Body* other, const Info& info) {
  // Both bodies need live Box2D bodies; -1 means no joint was made.
  if (other == nullptr || body_ == nullptr || other->body_ == nullptr) {
    return -1;
  }
  // The first free slot wins: with slots 0 and 2 taken, the new joint lands in slot 1.
  for (int32_t slot = 0; slot < kJointSlots; ++slot) {
    if (jointSlots_[slot] == nullptr) {
      auto joint = std::make_unique<Joint>(*this, *other, info);
      // A joint the wrapper could not build is dropped and its slot stays empty; the later slots
      // are not tried.
      if (!joint->isValid()) {
        return -1;
      }
      jointSlots_[slot] = std::move(joint);
      return slot;
    }
  }
  return -1;
}

int32_t Body::addDistanceJoint(Body* other, const DistanceJointInfo& info) {
  return addJoint<DistanceJoint>(other, info);
}

int32_t Body::addPrismaticJoint(Body* other, const PrismaticJointInfo& info) {
  return addJoint<PrismaticJoint>(other, info);
}

int32_t Body::addRevoluteJoint(Body* other, const RevoluteJointInfo& info) {
  return addJoint<RevoluteJoint>(other, info);
}

int32_t Body::addRopeJoint(Body* other, const RopeJointInfo& info) { return addJoint<RopeJoint>(other, info); }

int32_t Body::addWeldJoint(Body* other, const WeldJointInfo& info) { return addJoint<WeldJoint>(other, info); }

int32_t Body::addWheelJoint(Body* other, const WheelJointInfo& info) { return addJoint<WheelJoint>(other, info); }

void Body::destroyJoint(int32_t slot) {
  // Out-of-range or empty slots are ignored, so the same slot can be destroyed twice without
  // effect.
  if (slot < 0 || slot >= kJointSlots || jointSlots_[slot] == nullptr) {
    return;
  }
  // destroy runs while the wrapper still exists; only then is the slot emptied for reuse.
  jointSlots_[slot]->destroy();
  jointSlots_[slot].reset();
}

void Body::destroyJointAll() {
  for (int32_t slot = 0; slot < jointCount(); ++slot) {
    destroyJoint(slot);
  }
}

JointBase* Body::liveJoint(int32_t slot) const {
  if (slot < 0 || slot >= kJointSlots) {
    return nullptr;
  }
  JointBase* joint = jointSlots_[slot].get();
  // A wrapper that is no longer valid counts as no joint.
  return joint != nullptr && joint->isValid() ? joint : nullptr;
}

// Box2D destroys a body's joints with it, also those that other bodies' slots hold.
void Body::forgetJoints() {
  if (body_ != nullptr) {
    // Box2D's joint list holds every joint touching this body, whether it is body A or B, so
    // wrappers held in other bodies' slots are reached here.
    for (b2JointEdge* edge = body_->GetJointList(); edge != nullptr; edge = edge->next) {
      if (JointBase* joint = JointBase::of(edge->joint)) {
        joint->forget();
      }
    }
  }
  for (std::unique_ptr<JointBase>& slot : jointSlots_) {
    if (slot != nullptr) {
      slot->forget();
    }
  }
}

float Body::jointAnchorDistance(int32_t slot) const { return withJoint(slot, &JointBase::anchorDistance); }

void Body::setJointAnchorDistance(int32_t slot, float distance) {
  withJoint(slot, &JointBase::setAnchorDistance, distance);
}

// Box2D answers the impulse of the last step as a force or torque over the time step.
zem::Vector2 Body::jointReactionForce(int32_t slot) const {
  // Box2D takes the inverse time step: at a step of 1/60 s the factor is 60, so an impulse of 0.5
  // N·s reads as 30 N.
  return withJoint(slot, &JointBase::reactionForce, 1.0f / timeStep());
}

float Body::jointReactionTorque(int32_t slot) const {
  return withJoint(slot, &JointBase::reactionTorque, 1.0f / timeStep());
}

float Body::jointAngle(int32_t slot) const { return withJoint(slot, &JointBase::angle); }

float Body::jointSpeed(int32_t slot) const { return withJoint(slot, &JointBase::speed); }

float Body::jointReferenceAngle(int32_t slot) const { return withJoint(slot, &JointBase::referenceAngle); }

bool Body::jointEnableLimit(int32_t slot) const { return withJoint(slot, &JointBase::enableLimit); }

float Body::jointLowerAngle(int32_t slot) const { return withJoint(slot, &JointBase::lowerAngle); }

float Body::jointUpperAngle(int32_t slot) const { return withJoint(slot, &JointBase::upperAngle); }

float Body::jointMaxMotorTorque(int32_t slot) const { return withJoint(slot, &JointBase::maxMotorTorque); }

void Body::setJointMaxMotorTorque(int32_t slot, float torque) {
  withJoint(slot, &JointBase::setMaxMotorTorque, torque);
}

zem::Vector2 Body::jointAnchorAPos(int32_t slot) const { return withJoint(slot, &JointBase::anchorAPos); }

zem::Vector2 Body::jointAnchorBPos(int32_t slot) const { return withJoint(slot, &JointBase::anchorBPos); }

zem::Vector2 Body::jointLocalAnchorAPos(int32_t slot) const { return withJoint(slot, &JointBase::localAnchorAPos); }

zem::Vector2 Body::jointLocalAnchorBPos(int32_t slot) const { return withJoint(slot, &JointBase::localAnchorBPos); }

float Body::jointTranslation(int32_t slot) const { return withJoint(slot, &JointBase::translation); }

float Body::jointLowerLimit(int32_t slot) const { return withJoint(slot, &JointBase::lowerLimit); }

float Body::jointUpperLimit(int32_t slot) const { return withJoint(slot, &JointBase::upperLimit); }

void Body::setJointLimits(int32_t slot, float lower, float upper) {
  withJoint(slot, &JointBase::setLimits, lower, upper);
}

void Body::setJointMaxMotorForce(int32_t slot, float force) { withJoint(slot, &JointBase::setMaxMotorForce, force); }

float Body::jointMaxMotorForce(int32_t slot) const { return withJoint(slot, &JointBase::maxMotorForce); }

bool Body::isJointMotorEnabled(int32_t slot) const { return withJoint(slot, &JointBase::isMotorEnabled); }

void Body::setJointMotorEnabled(int32_t slot, bool enabled) {
  withJoint(slot, &JointBase::setMotorEnabled, enabled);
}

void Body::setJointMotorSpeed(int32_t slot, float speed) { withJoint(slot, &JointBase::setMotorSpeed, speed); }

float Body::jointMotorSpeed(int32_t slot) const { return withJoint(slot, &JointBase::motorSpeed); }

float Body::jointFrequency(int32_t slot) const { return withJoint(slot, &JointBase::frequency); }

void Body::setJointFrequency(int32_t slot, float hertz) { withJoint(slot, &JointBase::setFrequency, hertz); }

float Body::jointDampingRatio(int32_t slot) const { return withJoint(slot, &JointBase::dampingRatio); }

void Body::setJointDampingRatio(int32_t slot, float ratio) { withJoint(slot, &JointBase::setDampingRatio, ratio); }

}  // namespace b2dw
