/*
 * Fixes the attack description's memory layout with static_asserts: 32 bytes, with the three flags
 * 8 bytes apart and then the two integers. Any change that moves a field fails to compile.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "talavm/ScriptBool.h"

namespace module::attack {

// How a body hurts what it touches: the script value struct "Module.Attack.Info".
struct Info {
  talavm::ScriptBool isAttack;
  talavm::ScriptBool isHero;
  talavm::ScriptBool isExplosion;
  std::int32_t ignoreAttackCategoryBits = 0;
  std::int32_t power = 0;

  // Clears the flags and sets power to 100, whereas a newly built Info starts with power 0.
  void reset() {
    isAttack = false;
    isHero = false;
    isExplosion = false;
    ignoreAttackCategoryBits = 0;
    power = 100;
  }
};

static_assert(sizeof(Info) == 32);
static_assert(offsetof(Info, isAttack) == 0);
static_assert(offsetof(Info, isHero) == 8);
static_assert(offsetof(Info, isExplosion) == 16);
static_assert(offsetof(Info, ignoreAttackCategoryBits) == 24);
static_assert(offsetof(Info, power) == 28);

}  // namespace module::attack
