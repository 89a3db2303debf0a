#pragma once

#include <box2d/box2d.h>

namespace b2dw {

// Sets the stiffness and damping of a distance, weld or wheel joint from a frequency and a damping
// ratio, over the joint's effective mass in the bodies' current state: k = m w^2, d = 2 m zeta w with
// w = 2 pi hz. A frequency that is not above 0 gives no spring. Other kinds are left alone.
void applySpring(b2Joint& joint, float frequencyHz, float dampingRatio);

}  // namespace b2dw
