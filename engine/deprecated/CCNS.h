#pragma once

#include <string>

#include "math/CCGeometry.h"
#include "math/Vec2.h"

namespace cocos2d {

// A point written "{x,y}": the text between the first "{" and the first "}" must hold no brace and
// split on "," into exactly two non-empty parts, each read with the engine's atof (leading
// spaces allowed, 7 decimals). Any other form gives (0, 0).
Vec2 PointFromString(const std::string& text);
// The same form for a size "{width,height}"; any other gives (0, 0).
Size SizeFromString(const std::string& text);
// A rectangle "{{x,y},{width,height}}": a point and a size in one pair of braces, separated by a comma.
// Any other form gives Rect::ZERO.
Rect RectFromString(const std::string& text);

}  // namespace cocos2d
