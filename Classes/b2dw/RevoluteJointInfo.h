#pragma once

#include <cstddef>

#include "talavm/ScriptBool.h"
#include "zem/Vector2.h"

namespace b2dw {

// A revolute joint: the script value struct "B2dw.RevoluteJointInfo".
struct RevoluteJointInfo {
  zem::Vector2 anchor0;  // world metres
  float lowerAngle = 0.0f;
  float upperAngle = 0.0f;
  talavm::ScriptBool enableLimit;
  float referenceAngle = 0.0f;  // in place of the bodies' angle difference at creation
  talavm::ScriptBool enableMotor;
  float motorSpeed = 0.0f;
  float maxMotorTorque = 0.0f;
  talavm::ScriptBool isCollide;
};

static_assert(sizeof(RevoluteJointInfo) == 56);
static_assert(offsetof(RevoluteJointInfo, anchor0) == 0);
static_assert(offsetof(RevoluteJointInfo, lowerAngle) == 8);
static_assert(offsetof(RevoluteJointInfo, upperAngle) == 12);
static_assert(offsetof(RevoluteJointInfo, enableLimit) == 16);
static_assert(offsetof(RevoluteJointInfo, referenceAngle) == 24);
static_assert(offsetof(RevoluteJointInfo, enableMotor) == 32);
static_assert(offsetof(RevoluteJointInfo, motorSpeed) == 40);
static_assert(offsetof(RevoluteJointInfo, maxMotorTorque) == 44);
static_assert(offsetof(RevoluteJointInfo, isCollide) == 48);

}  // namespace b2dw
