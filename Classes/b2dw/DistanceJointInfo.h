#pragma once

#include <cstddef>

#include "talavm/ScriptBool.h"
#include "zem/Vector2.h"

namespace b2dw {

// A distance joint between two world anchors: the script value struct "B2dw.DistanceJointInfo".
struct DistanceJointInfo {
  zem::Vector2 anchor0;  // on body A, world metres
  zem::Vector2 anchor1;  // on body B
  float length = 0.0f;   // the kept distance, in place of the anchor distance
  float frequencyHz = 0.0f;  // 0: rigid
  float dampingRatio = 0.0f;
  talavm::ScriptBool isCollide;
};

static_assert(sizeof(DistanceJointInfo) == 40);
static_assert(offsetof(DistanceJointInfo, anchor0) == 0);
static_assert(offsetof(DistanceJointInfo, anchor1) == 8);
static_assert(offsetof(DistanceJointInfo, length) == 16);
static_assert(offsetof(DistanceJointInfo, frequencyHz) == 20);
static_assert(offsetof(DistanceJointInfo, dampingRatio) == 24);
static_assert(offsetof(DistanceJointInfo, isCollide) == 32);

}  // namespace b2dw
