#pragma once

#include <cstddef>
#include <cstdint>

#include "talavm/ScriptBool.h"

namespace b2dw {

// The pedestal block of a contact info: what the pedestal sensor of another body reads about this one.
// Scripts reach it only through the contact info's methods.
struct PedestalInfo {
  std::int32_t pedestalId = 0;
  talavm::ScriptBool isPedestal;
  talavm::ScriptBool isOrnament;
  talavm::ScriptBool isOnPedestal;
  talavm::ScriptBool isPedestalInfo;

  void reset() {
    pedestalId = -1;
    isPedestal = false;
    isOrnament = false;
    isOnPedestal = false;
    isPedestalInfo = false;
  }
};

static_assert(sizeof(PedestalInfo) == 40);
static_assert(offsetof(PedestalInfo, pedestalId) == 0);
static_assert(offsetof(PedestalInfo, isPedestal) == 8);
static_assert(offsetof(PedestalInfo, isOrnament) == 16);
static_assert(offsetof(PedestalInfo, isOnPedestal) == 24);
static_assert(offsetof(PedestalInfo, isPedestalInfo) == 32);

}  // namespace b2dw
