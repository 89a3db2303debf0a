#pragma once

#include "b2dw/JointBase.h"
#include "b2dw/WeldJointInfo.h"

namespace b2dw {

class Body;

// Glues two bodies together at an anchor; with a frequency their angle springs back.
class WeldJoint : public JointBase {
public:
  WeldJoint(Body& owner, Body& other, const WeldJointInfo& info);

  zem::Vector2 reactionForce(float inverseTimeStep) const override;
  void setFrequency(float hertz) override;
  float frequency() const override;
  void setDampingRatio(float ratio) override;
  float dampingRatio() const override;
};

}  // namespace b2dw
