#pragma once

#include <string>

#include "math/Vec2.h"

namespace cocos2d {

// A point written "{x,y}": the text between the first "{" and the first "}" must hold no brace and
// split on "," into exactly two non-empty parts, each read with the engine's atof (leading
// spaces allowed, 7 decimals). Any other form gives (0, 0).
Vec2 PointFromString(const std::string& text);

}  // namespace cocos2d
