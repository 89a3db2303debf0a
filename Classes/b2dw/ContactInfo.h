#pragma once

#include <cstddef>
#include <cstdint>

#include "b2dw/CameraInfo.h"
#include "b2dw/PedestalInfo.h"
#include "module/attack/Info.h"
#include "talavm/ScriptBool.h"

namespace b2dw {

// How a body describes itself to whatever touches it: the script value struct "B2dw.ContactInfo".
// Native code writes only `mass` and reads only the pedestal block; the rest is the scripts' own.
struct ContactInfo {
  std::int32_t actorId = 0;
  std::int32_t groupId = 0;
  std::int32_t actorKind = 0;
  float mass = 0.0f;
  float throwAngleRad = 0.0f;
  module::attack::Info attackInfo;
  PedestalInfo pedestalInfo;
  talavm::ScriptBool isThrow;
  talavm::ScriptBool isChargable;
  talavm::ScriptBool isCharged;
  talavm::ScriptBool isEnableMoveOut;
  CameraInfo cameraInfo;

  // The start values of a body's own record.
  void initSelf() {
    actorId = -1;
    groupId = -1;
    actorKind = -1;
    mass = 0.0f;
    throwAngleRad = 0.0f;
    isThrow = false;
    isChargable = false;
    isCharged = false;
    isEnableMoveOut = false;
    cameraInfo.initSelf();
    attackInfo.reset();
    pedestalInfo.reset();
  }
};

static_assert(sizeof(ContactInfo) == 152);
static_assert(offsetof(ContactInfo, actorId) == 0);
static_assert(offsetof(ContactInfo, groupId) == 4);
static_assert(offsetof(ContactInfo, actorKind) == 8);
static_assert(offsetof(ContactInfo, mass) == 12);
static_assert(offsetof(ContactInfo, throwAngleRad) == 16);
static_assert(offsetof(ContactInfo, attackInfo) == 24);
static_assert(offsetof(ContactInfo, pedestalInfo) == 56);
static_assert(offsetof(ContactInfo, isThrow) == 96);
static_assert(offsetof(ContactInfo, isChargable) == 104);
static_assert(offsetof(ContactInfo, isCharged) == 112);
static_assert(offsetof(ContactInfo, isEnableMoveOut) == 120);
static_assert(offsetof(ContactInfo, cameraInfo) == 128);

}  // namespace b2dw
