#pragma once

#include <cstdint>

#include "zem/Vector2.h"

namespace mapdata {

// One thing to put into a stage: its actor kind, its position in metres, its angle in radians (sign
// reversed from the layout's degrees) and its scale.
struct Placement {
  std::int32_t actorKind = 0;
  zem::Vector2 position;
  float radAngle = 0.0f;
  float scale = 0.0f;
};

}  // namespace mapdata
