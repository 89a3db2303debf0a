#pragma once

#include "b2dw/JointBase.h"
#include "b2dw/RevoluteJointInfo.h"

namespace b2dw {

class Body;

// Lets two bodies turn about one anchor, with angle limits and a motor.
class RevoluteJoint : public JointBase {
public:
  RevoluteJoint(Body& owner, Body& other, const RevoluteJointInfo& info);

  zem::Vector2 reactionForce(float inverseTimeStep) const override;
  // The torque of the limit alone, without the motor.
  float reactionTorque(float inverseTimeStep) const override;
  float angle() const override;
  float speed() const override;
  float referenceAngle() const override;
  bool enableLimit() const override;
  float lowerAngle() const override;
  float upperAngle() const override;
  float maxMotorTorque() const override;
  void setMaxMotorTorque(float torque) override;
  void setLimits(float lower, float upper) override;
  bool isMotorEnabled() const override;
  void setMotorEnabled(bool enabled) override;
  void setMotorSpeed(float speed) override;
  float motorSpeed() const override;
};

}  // namespace b2dw
