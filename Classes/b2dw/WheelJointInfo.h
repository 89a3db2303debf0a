#pragma once

#include <cstddef>

#include "talavm/ScriptBool.h"
#include "zem/Vector2.h"

namespace b2dw {

// A wheel joint: the script value struct "B2dw.WheelJointInfo".
struct WheelJointInfo {
  zem::Vector2 anchor;  // world metres
  zem::Vector2 axis;    // world direction of the suspension
  float frequencyHz = 0.0f;  // suspension spring; 0: none
  float dampingRatio = 0.0f;
  float motorSpeed = 0.0f;
  float maxMotorTorque = 0.0f;
  talavm::ScriptBool enableMotor;
  talavm::ScriptBool isCollide;
};

static_assert(sizeof(WheelJointInfo) == 48);
static_assert(offsetof(WheelJointInfo, anchor) == 0);
static_assert(offsetof(WheelJointInfo, axis) == 8);
static_assert(offsetof(WheelJointInfo, frequencyHz) == 16);
static_assert(offsetof(WheelJointInfo, dampingRatio) == 20);
static_assert(offsetof(WheelJointInfo, motorSpeed) == 24);
static_assert(offsetof(WheelJointInfo, maxMotorTorque) == 28);
static_assert(offsetof(WheelJointInfo, enableMotor) == 32);
static_assert(offsetof(WheelJointInfo, isCollide) == 40);

}  // namespace b2dw
