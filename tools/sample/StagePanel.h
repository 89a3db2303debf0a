#pragma once

// A plain coloured panel over a box of the stage map: the stage's bodies, marks and widget grounds are
// drawn with these.
#include <cstdint>
#include <string>

#include "StageGeometry.h"
#include "support/csb/ServiceLayouts.h"

namespace sample {

inline csbsupport::Rgba rgba(stagemap::Colour c) {
  return {std::uint8_t(c.r), std::uint8_t(c.g), std::uint8_t(c.b), 255};
}

// The panel's centre is the box's.
inline csbsupport::Node colourBox(const std::string& name, const stagemap::Box& box, stagemap::Colour colour) {
  return csbsupport::colourPanel(name, rgba(colour), box.width, box.height).anchored(0.5f, 0.5f).at(box.x, box.y);
}

}  // namespace sample
