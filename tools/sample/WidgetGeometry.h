#pragma once

// Where the sample stage's widgets sit, in layout points from the bottom left, in the band above the
// actors (the walk button is the stage map's). The layout is written from these and the end-to-end
// checks compute their probes from them.

#include <array>

#include "StageGeometry.h"

namespace sample::widgetmap {

using stagemap::Box;
using stagemap::Colour;

inline constexpr float bottom(const Box& b) { return b.y - b.height / 2; }

inline constexpr Colour kWalkColour{90, 160, 230};
inline constexpr Colour kWalkTitleColour{255, 255, 255};

// The text field and, right of it, the label that shows its text once Return is pressed: the same
// font, size and colour, on the same ground.
inline constexpr Box kInput{360, 690, 220, 80};
inline constexpr Box kEcho{600, 690, 220, 80};
inline constexpr float kTextSize = 40;
inline constexpr Colour kTextGround{20, 20, 20};
inline constexpr Colour kTextColour{255, 255, 255};

// A vertical list of rows of one height, five in view, each its own colour; the row nearest the view's
// centre snaps there.
inline constexpr Box kList{130, 950, 220, 380};
inline constexpr float kRowHeight = 76;
// The row centred at the start: the middle one of the first five.
inline constexpr int kFirstCentreRow = 2;
inline constexpr std::array<Colour, 10> kRowColours = {{{230, 30, 30},
                                                       {30, 200, 30},
                                                       {40, 60, 230},
                                                       {230, 230, 30},
                                                       {30, 220, 220},
                                                       {220, 40, 220},
                                                       {250, 140, 20},
                                                       {140, 20, 250},
                                                       {20, 120, 60},
                                                       {250, 250, 250}}};

// Three pages of the page view's size, side by side.
inline constexpr Box kPages{370, 880, 220, 240};
inline constexpr std::array<Colour, 3> kPageColours = {{{200, 80, 80}, {80, 200, 80}, {80, 80, 200}}};

// A scroll view over three bands, stacked from the top of its content.
inline constexpr Box kScroll{600, 880, 200, 240};
inline constexpr float kBandHeight = 200;
inline constexpr std::array<Colour, 3> kBandColours = {{{180, 180, 60}, {60, 180, 180}, {180, 60, 180}}};

}  // namespace sample::widgetmap
