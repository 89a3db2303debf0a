/*
 * Declares the prismatic joint's overrides of JointBase: reaction readouts, anchors in world and
 * body-local form, translation with its limits, and the motor's force and speed.
 */
#pragma once

#include "b2dw/JointBase.h"
#include "b2dw/PrismaticJointInfo.h"

namespace b2dw {

class Body;

// Lets body B slide along an axis of body A, with translation limits and a motor.
class PrismaticJoint : public JointBase {
public:
  // Owner is passed as body A and other as body B, so other is the one that slides along owner's
  // axis.
  PrismaticJoint(Body& owner, Body& other, const PrismaticJointInfo& info);

  zem::Vector2 reactionForce(float inverseTimeStep) const override;
  float reactionTorque(float inverseTimeStep) const override;
  zem::Vector2 anchorAPos() const override;
  zem::Vector2 anchorBPos() const override;
  zem::Vector2 localAnchorAPos() const override;
  zem::Vector2 localAnchorBPos() const override;
  float translation() const override;
  float lowerLimit() const override;
  float upperLimit() const override;
  void setLimits(float lower, float upper) override;
  void setMaxMotorForce(float force) override;
  float maxMotorForce() const override;
  bool isMotorEnabled() const override;
  void setMotorEnabled(bool enabled) override;
  void setMotorSpeed(float speed) override;
  float motorSpeed() const override;
};

}  // namespace b2dw
