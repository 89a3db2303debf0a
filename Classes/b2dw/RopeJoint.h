#pragma once

#include "b2dw/JointBase.h"
#include "b2dw/RopeJointInfo.h"

namespace b2dw {

class Body;

// Keeps two anchors at most a rope length apart and lets them come closer: a distance joint whose
// upper limit alone acts.
class RopeJoint : public JointBase {
public:
  RopeJoint(Body& owner, Body& other, const RopeJointInfo& info);

  float anchorDistance() const override;
  void setAnchorDistance(float length) override;
};

}  // namespace b2dw
