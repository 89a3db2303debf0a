#pragma once

#include "b2dw/JointBase.h"
#include "b2dw/WheelJointInfo.h"

namespace b2dw {

class Body;

// A wheel on body B: it turns freely (or by its motor) and rides a sprung axis of body A.
class WheelJoint : public JointBase {
public:
  WheelJoint(Body& owner, Body& other, const WheelJointInfo& info);

  zem::Vector2 anchorAPos() const override;
  zem::Vector2 anchorBPos() const override;
  zem::Vector2 localAnchorAPos() const override;
  zem::Vector2 localAnchorBPos() const override;
  bool isMotorEnabled() const override;
  void setMotorEnabled(bool enabled) override;
  void setMotorSpeed(float speed) override;
  float motorSpeed() const override;
};

}  // namespace b2dw
