/*
 * Keeps a body's self-description as flat fields plus attack, pedestal and camera blocks. The
 * setters write into those blocks, and several also raise a companion flag, so a reader who sees
 * the flag knows a value was given. The static asserts fix each field's offset and the total size,
 * so adding, removing or reordering a field fails the build instead of shifting what scripts read.
 */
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
  // The member defaults leave the ids at 0, while initSelf sets them to -1, so a record that
  // skipped initSelf reads 0 here.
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
    // All twelve fields are set here, the three blocks through their own methods, so a reused
    // record starts over.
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

  // The script methods of "B2dw.ContactInfo".
  bool isAttack() const { return attackInfo.isAttack; }
  void setAttackEnable(bool enable) { attackInfo.isAttack = enable; }
  int32_t ignoreAttackCategoryBits() const { return attackInfo.ignoreAttackCategoryBits; }
  void setIgnoreAttackCategoryBits(int32_t bits) { attackInfo.ignoreAttackCategoryBits = bits; }
  int32_t attackPower() const { return attackInfo.power; }
  void setAttackPower(int32_t power) { attackInfo.power = power; }
  void setHeroAttack() { attackInfo.isHero = true; }
  bool isHeroAttack() const { return attackInfo.isHero; }
  bool isExplosion() const { return attackInfo.isExplosion; }
  void setExplosion(bool explosion) { attackInfo.isExplosion = explosion; }
  // Throwing also marks the attack as a hero attack, so isHeroAttack answers true after setThrow
  // even without setHeroAttack.
  void setThrow(float angleRad) {
    isThrow = true;
    throwAngleRad = angleRad;
    attackInfo.isHero = true;
  }
  bool isCameraZoomOut() const { return cameraInfo.isZoomOut; }
  int32_t cameraDisplayBlockNum() const { return cameraInfo.displayBlockNum; }
  // Giving a block count also switches zoom-out on; the same pairing holds for setCameraOffsetY
  // and isOffset.
  void setCameraDisplayBlockNum(int32_t blocks) {
    cameraInfo.isZoomOut = true;
    cameraInfo.displayBlockNum = blocks;
  }
  bool isCameraOffset() const { return cameraInfo.isOffset; }
  float cameraOffsetY() const { return cameraInfo.offsetY; }
  void setCameraOffsetY(float offsetY) {
    cameraInfo.isOffset = true;
    cameraInfo.offsetY = offsetY;
  }
  // Marks a pedestal with its id and clears the ornament, on-pedestal and info flags;
  // initOrnamentInfo is the mirror case, with id -1.
  void initPedestalInfo(int32_t pedestalId) {
    pedestalInfo.pedestalId = pedestalId;
    pedestalInfo.isPedestal = true;
    pedestalInfo.isOrnament = false;
    pedestalInfo.isOnPedestal = false;
    pedestalInfo.isPedestalInfo = false;
  }
  void initOrnamentInfo() {
    pedestalInfo.pedestalId = -1;
    pedestalInfo.isPedestal = false;
    pedestalInfo.isOrnament = true;
    pedestalInfo.isOnPedestal = false;
    pedestalInfo.isPedestalInfo = false;
  }
  // Unlike the two init methods, this leaves isPedestal and isOrnament as they were.
  void setPedestalInfo(bool isInfo) {
    pedestalInfo.pedestalId = -1;
    pedestalInfo.isOnPedestal = false;
    pedestalInfo.isPedestalInfo = isInfo;
  }
  void setMonumentInfo(int32_t pedestalId, bool isOnPedestal, bool isInfo) {
    pedestalInfo.pedestalId = pedestalId;
    pedestalInfo.isOnPedestal = isOnPedestal;
    pedestalInfo.isPedestalInfo = isInfo;
  }
  bool isOnPedestal() const { return pedestalInfo.isOnPedestal; }
};

// The spacing shows that each script bool takes an 8-byte slot and the pedestal block at most 40
// bytes.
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
