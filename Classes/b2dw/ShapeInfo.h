#pragma once

#include <cstddef>
#include <cstdint>

#include "talavm/ScriptBool.h"

namespace b2dw {

// How one shape is made: the script value struct "B2dw.ShapeInfo".
struct ShapeInfo {
  std::int32_t categoryBit = 0;         // 0: the body's category
  std::int32_t ignoreCategoryBits = 0;  // cleared from the mask 0xFFFF
  std::int32_t groupIndex = 0;          // taken as a signed 16-bit value
  float mass = 0.0f;                    // kilograms
  float friction = 0.0f;
  float restitution = 0.0f;
  talavm::ScriptBool isSensor;
};

static_assert(sizeof(ShapeInfo) == 32);
static_assert(offsetof(ShapeInfo, categoryBit) == 0);
static_assert(offsetof(ShapeInfo, ignoreCategoryBits) == 4);
static_assert(offsetof(ShapeInfo, groupIndex) == 8);
static_assert(offsetof(ShapeInfo, mass) == 12);
static_assert(offsetof(ShapeInfo, friction) == 16);
static_assert(offsetof(ShapeInfo, restitution) == 20);
static_assert(offsetof(ShapeInfo, isSensor) == 24);

}  // namespace b2dw
