#pragma once

#include <cstddef>
#include <cstdint>

#include "talavm/ScriptBool.h"

namespace b2dw {

// How a body is set up at init: the script value struct "B2dw.BodyInfo".
struct BodyInfo {
  float angle = 0.0f;  // radians
  talavm::ScriptBool isFixedRotation;
  talavm::ScriptBool isIgnoreGravity;
  talavm::ScriptBool isUnnecessaryContactResult;
  talavm::ScriptBool isNoSleep;
  std::int32_t categoryBit = 0;
};

static_assert(sizeof(BodyInfo) == 48);
static_assert(offsetof(BodyInfo, angle) == 0);
static_assert(offsetof(BodyInfo, isFixedRotation) == 8);
static_assert(offsetof(BodyInfo, isIgnoreGravity) == 16);
static_assert(offsetof(BodyInfo, isUnnecessaryContactResult) == 24);
static_assert(offsetof(BodyInfo, isNoSleep) == 32);
static_assert(offsetof(BodyInfo, categoryBit) == 40);

}  // namespace b2dw
