#pragma once

#include <cstddef>
#include <cstdint>

#include "talavm/ScriptBool.h"

namespace b2dw {

// Camera hints a body gives the scripts: the script value struct "B2dw.CameraInfo".
struct CameraInfo {
  std::int32_t displayBlockNum = 0;
  float offsetY = 0.0f;
  talavm::ScriptBool isZoomOut;
  talavm::ScriptBool isOffset;

  void initSelf() {
    displayBlockNum = 0;
    offsetY = 0.0f;
    isZoomOut = false;
    isOffset = false;
  }
};

static_assert(sizeof(CameraInfo) == 24);
static_assert(offsetof(CameraInfo, displayBlockNum) == 0);
static_assert(offsetof(CameraInfo, offsetY) == 4);
static_assert(offsetof(CameraInfo, isZoomOut) == 8);
static_assert(offsetof(CameraInfo, isOffset) == 16);

}  // namespace b2dw
