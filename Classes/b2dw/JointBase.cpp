/*
 * Links each wrapper to its Box2D joint through the joint's user data, and stores the spring
 * settings so they can be applied again before each step.
 */
#include "b2dw/JointBase.h"

#include "b2dw/Manager.h"
#include "b2dw/Spring.h"

namespace b2dw {

JointBase* JointBase::of(const b2Joint* joint) {
  return reinterpret_cast<JointBase*>(const_cast<b2Joint*>(joint)->GetUserData().pointer);
}

void JointBase::destroy() {
  b2Joint* joint = joint_.get();
  // Without a live manager there is no world to call, so the pointer is left set.
  if (joint == nullptr || !zem::util::ClosedSingleton<Manager>::hasInstance()) {
    return;
  }
  getSingleton()->destroyJoint(joint);
  joint_.clear();
}

void JointBase::attach(b2Joint* joint, float frequencyHz, float dampingRatio) {
  joint_.set(joint);
  if (joint != nullptr) {
    joint->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(this);
  }
  // Runs even when the joint is null, so the stored settings still answer springFrequency.
  setSpring(frequencyHz, dampingRatio);
}

void JointBase::setSpring(float frequencyHz, float dampingRatio) {
  frequencyHz_ = frequencyHz;
  dampingRatio_ = dampingRatio;
  if (b2Joint* joint = joint_.get()) {
    applySpring(*joint, frequencyHz_, dampingRatio_);
  }
}

void JointBase::updateSpring() {
  // Only springs are recomputed; at frequency 0 the settings are applied only once, by setSpring.
  if (frequencyHz_ > 0.0f && joint_.get() != nullptr) {
    applySpring(*joint_.get(), frequencyHz_, dampingRatio_);
  }
}

}  // namespace b2dw
