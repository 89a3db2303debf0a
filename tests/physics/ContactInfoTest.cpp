/*
 * Tests the per-body contact record: the values a body's record starts with, the setters and
 * getters over its attack, throw, camera and pedestal fields, and how a body takes in a whole
 * record. Tests build a record through Body::New or as a local ContactInfo after initSelf, act on
 * it, and read the fields back. Bodies made with New are released with Body::Delete.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "PhysicsFixture.h"

namespace {

using ContactInfoTest = PhysicsFixture;

TEST_F(ContactInfoTest, ABodysOwnRecordStartsAsItsDescriptionSays) {
  // The body is never placed in a world here; only its record is read.
  b2dw::Body* body = b2dw::Body::New();
  const b2dw::ContactInfo& info = *body->contactInfo();
  EXPECT_EQ(info.actorId, -1);
  EXPECT_EQ(info.groupId, -1);
  EXPECT_EQ(info.actorKind, -1);
  EXPECT_EQ(info.mass, 0.0f);
  EXPECT_EQ(info.throwAngleRad, 0.0f);
  // A fresh record reads attack power 100, not 0, while every attack flag is off.
  EXPECT_EQ(info.attackPower(), 100);
  EXPECT_FALSE(info.isAttack());
  EXPECT_FALSE(info.isHeroAttack());
  EXPECT_FALSE(info.isExplosion());
  EXPECT_EQ(info.ignoreAttackCategoryBits(), 0);
  EXPECT_EQ(info.pedestalInfo.pedestalId, -1);
  EXPECT_FALSE(info.pedestalInfo.isPedestal);
  EXPECT_FALSE(info.pedestalInfo.isOrnament);
  EXPECT_FALSE(info.isOnPedestal());
  EXPECT_FALSE(info.pedestalInfo.isPedestalInfo);
  EXPECT_FALSE(info.isThrow);
  EXPECT_FALSE(info.isCameraZoomOut());
  EXPECT_EQ(info.cameraDisplayBlockNum(), 0);
  b2dw::Body::Delete(body);
}

TEST_F(ContactInfoTest, MethodsSetTheFieldsTheyName) {
  b2dw::ContactInfo info;
  // initSelf runs before any setter so the fields the checks never touch start from known values.
  info.initSelf();
  info.setThrow(0.5f);
  EXPECT_TRUE(info.isThrow);
  EXPECT_EQ(info.throwAngleRad, 0.5f);
  // setThrow also marks a hero attack, yet isAttack stays false: the two flags are separate.
  EXPECT_TRUE(info.isHeroAttack());
  EXPECT_FALSE(info.isAttack());

  info.setAttackEnable(true);
  info.setAttackPower(7);
  info.setIgnoreAttackCategoryBits(0x30);
  info.setExplosion(true);
  EXPECT_TRUE(info.isAttack());
  EXPECT_EQ(info.attackPower(), 7);
  EXPECT_EQ(info.ignoreAttackCategoryBits(), 0x30);
  EXPECT_TRUE(info.isExplosion());

  // A display block number of 0 reads as zoom-out.
  info.setCameraDisplayBlockNum(0);
  EXPECT_TRUE(info.isCameraZoomOut());
  info.setCameraOffsetY(-2.5f);
  EXPECT_TRUE(info.isCameraOffset());
  EXPECT_EQ(info.cameraOffsetY(), -2.5f);
  // Resetting cameraInfo alone clears both the zoom-out and the offset set above.
  info.cameraInfo.initSelf();
  EXPECT_FALSE(info.isCameraZoomOut());
  EXPECT_FALSE(info.isCameraOffset());
}

TEST_F(ContactInfoTest, PedestalMethodsAsATable) {
  struct Expect {
    int32_t id;
    bool pedestal, ornament, onPedestal, info;
  };
  struct Case {
    const char* name;
    void (*act)(b2dw::ContactInfo&);
    Expect expect;
  };
  // setPedestalInfo(true) drops the id from initPedestalInfo back to -1 but keeps isPedestal.
  // setMonumentInfo's id replaces pedestalId, and its two bools become isOnPedestal and
  // isPedestalInfo. On an ornament record, isOrnament stays true.
  const Case cases[] = {
      {"pedestal", [](b2dw::ContactInfo& c) { c.initPedestalInfo(7); }, {7, true, false, false, false}},
      {"pedestal, then info",
       [](b2dw::ContactInfo& c) {
         c.initPedestalInfo(7);
         c.setPedestalInfo(true);
       },
       {-1, true, false, false, true}},
      {"ornament", [](b2dw::ContactInfo& c) { c.initOrnamentInfo(); }, {-1, false, true, false, false}},
      {"monument on a fresh record", [](b2dw::ContactInfo& c) { c.setMonumentInfo(3, true, false); },
       {3, false, false, true, false}},
      {"monument keeps the pedestal flags",
       [](b2dw::ContactInfo& c) {
         c.initOrnamentInfo();
         c.setMonumentInfo(4, false, true);
       },
       {4, false, true, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh record so no flag from an earlier case can carry over.
    b2dw::ContactInfo info;
    info.initSelf();
    c.act(info);
    EXPECT_EQ(info.pedestalInfo.pedestalId, c.expect.id);
    EXPECT_EQ(info.pedestalInfo.isPedestal, c.expect.pedestal);
    EXPECT_EQ(info.pedestalInfo.isOrnament, c.expect.ornament);
    EXPECT_EQ(info.isOnPedestal(), c.expect.onPedestal);
    EXPECT_EQ(info.pedestalInfo.isPedestalInfo, c.expect.info);
  }
}

TEST_F(ContactInfoTest, ABodyTakesAWholeRecordWithBoolsAsTheirLowestBit) {
  b2dw::ContactInfo info;
  info.initSelf();
  info.actorId = 12;
  info.initPedestalInfo(9);
  // A script's true may carry other bits in its slot; only bit 0 counts.
  std::memset(static_cast<void*>(&info.isCharged), 0xFE, sizeof info.isCharged);
  std::memset(static_cast<void*>(&info.isChargable), 0xFF, sizeof info.isChargable);
  b2dw::Body* body = b2dw::Body::New();
  // setContactInfo takes the whole record. The 0xFE and 0xFF written above come back as false and
  // true, and the stored true is the single byte 1, as checked below.
  body->setContactInfo(info);
  EXPECT_EQ(body->contactInfo()->actorId, 12);
  EXPECT_EQ(body->contactInfo()->pedestalInfo.pedestalId, 9);
  EXPECT_TRUE(body->contactInfo()->pedestalInfo.isPedestal);
  EXPECT_FALSE(body->contactInfo()->isCharged);
  EXPECT_TRUE(body->contactInfo()->isChargable);
  unsigned char first = 0;
  std::memcpy(&first, &body->contactInfo()->isChargable, 1);
  EXPECT_EQ(first, 1);
  b2dw::Body::Delete(body);
}

}  // namespace
