#pragma once

#include <cstddef>

#include "talavm/ScriptBool.h"
#include "zem/Vector2.h"

namespace b2dw {

// A rope between two world anchors, as long as they are apart: the script value struct
// "B2dw.RopeJointInfo".
struct RopeJointInfo {
  zem::Vector2 anchor0;  // on body A, world metres
  zem::Vector2 anchor1;  // on body B
  talavm::ScriptBool isCollide;
};

static_assert(sizeof(RopeJointInfo) == 24);
static_assert(offsetof(RopeJointInfo, anchor0) == 0);
static_assert(offsetof(RopeJointInfo, anchor1) == 8);
static_assert(offsetof(RopeJointInfo, isCollide) == 16);

}  // namespace b2dw
