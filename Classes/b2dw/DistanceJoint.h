#pragma once

#include "b2dw/JointBase.h"
#include "b2dw/DistanceJointInfo.h"

namespace b2dw {

class Body;

// Keeps two anchors at one distance, rigidly (frequency 0) or as a spring. The damping ratio given at
// creation is applied; the ratio operations keep their defaults.
class DistanceJoint : public JointBase {
public:
  DistanceJoint(Body& owner, Body& other, const DistanceJointInfo& info);

  float anchorDistance() const override;
  void setAnchorDistance(float length) override;
  zem::Vector2 reactionForce(float inverseTimeStep) const override;
  void setFrequency(float hertz) override;
  float frequency() const override;
};

}  // namespace b2dw
