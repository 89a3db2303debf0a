#pragma once

#include <cstddef>

#include "talavm/ScriptBool.h"
#include "zem/Vector2.h"

namespace b2dw {

// A weld joint: the script value struct "B2dw.WeldJointInfo".
struct WeldJointInfo {
  zem::Vector2 anchor;          // world metres
  float referenceAngle = 0.0f;  // in place of the bodies' angle difference at creation
  float frequencyHz = 0.0f;     // 0: rigid
  float dampingRatio = 0.0f;
  talavm::ScriptBool isCollide;
};

static_assert(sizeof(WeldJointInfo) == 32);
static_assert(offsetof(WeldJointInfo, anchor) == 0);
static_assert(offsetof(WeldJointInfo, referenceAngle) == 8);
static_assert(offsetof(WeldJointInfo, frequencyHz) == 12);
static_assert(offsetof(WeldJointInfo, dampingRatio) == 16);
static_assert(offsetof(WeldJointInfo, isCollide) == 24);

}  // namespace b2dw
