/*
 * Mirrors a script value struct byte for byte, so the static asserts pin its size and every field
 * offset.
 */
#pragma once

#include <cstddef>

#include "talavm/ScriptBool.h"
#include "zem/Vector2.h"

namespace b2dw {

// A prismatic joint: the script value struct "B2dw.PrismaticJointInfo".
struct PrismaticJointInfo {
  zem::Vector2 anchor;  // world metres
  zem::Vector2 axis;    // world direction of travel
  // Translation limits in metres along the axis; the manager makes no joint when lowerTranslation
  // lies above upperTranslation.
  float lowerTranslation = 0.0f;
  float upperTranslation = 0.0f;
  float motorSpeed = 0.0f;
  float maxMotorTorque = 0.0f;  // the motor's maximum force, newtons
  talavm::ScriptBool enableLimit;
  talavm::ScriptBool enableMotor;
  talavm::ScriptBool isCollide;
};

// Each ScriptBool takes 8 bytes here, so the three flags sit at 32, 40 and 48, and the struct ends
// at 56.
static_assert(sizeof(PrismaticJointInfo) == 56);
static_assert(offsetof(PrismaticJointInfo, anchor) == 0);
static_assert(offsetof(PrismaticJointInfo, axis) == 8);
static_assert(offsetof(PrismaticJointInfo, lowerTranslation) == 16);
static_assert(offsetof(PrismaticJointInfo, upperTranslation) == 20);
static_assert(offsetof(PrismaticJointInfo, motorSpeed) == 24);
static_assert(offsetof(PrismaticJointInfo, maxMotorTorque) == 28);
static_assert(offsetof(PrismaticJointInfo, enableLimit) == 32);
static_assert(offsetof(PrismaticJointInfo, enableMotor) == 40);
static_assert(offsetof(PrismaticJointInfo, isCollide) == 48);

}  // namespace b2dw
