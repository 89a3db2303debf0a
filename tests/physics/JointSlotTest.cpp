/*
 * Checks the fixed table of joint slots that each body keeps. Joints take the lowest free of 16
 * slots, indexes outside the table or empty slots answer defaults, and joints Box2D cannot take
 * are refused without using a slot. It also covers what a slot holds after the other body, the
 * owning body or the manager is deleted first, checked against the world's joint count.
 */
#include <gtest/gtest.h>

#include <limits>

#include "JointFixture.h"

namespace {

using JointSlotTest = JointFixture;

// Builds a weld description with only its anchor set; every other field keeps its default.
b2dw::WeldJointInfo weldAt(zem::Vector2 anchor) {
  b2dw::WeldJointInfo info;
  info.anchor = anchor;
  return info;
}

TEST_F(JointSlotTest, SixteenSlotsFilledInOrderAndReused) {
  b2dw::Body* a = box({0, 0});
  b2dw::Body* b = box({1, 0});
  // jointCount reports the table's capacity of 16, not the number of joints in use.
  EXPECT_EQ(a->jointCount(), 16);
  for (int32_t i = 0; i < 16; ++i) {
    EXPECT_EQ(a->addWeldJoint(b, weldAt({0.5f, 0})), i);
  }
  // A seventeenth joint finds no free slot and returns -1 without creating a Box2D joint, as the
  // count of 16 confirms.
  EXPECT_EQ(a->addWeldJoint(b, weldAt({0.5f, 0})), -1);
  EXPECT_EQ(manager_->world().GetJointCount(), 16);

  a->destroyJoint(3);
  EXPECT_FALSE(a->isValidJoint(3));
  EXPECT_EQ(manager_->world().GetJointCount(), 15);
  a->destroyJoint(3);  // empty: nothing
  // The freed slot 3 is the lowest empty one, so the next joint reuses it.
  EXPECT_EQ(a->addWeldJoint(b, weldAt({0.5f, 0})), 3);

  a->destroyJointAll();
  EXPECT_EQ(manager_->world().GetJointCount(), 0);
  for (int32_t i = 0; i < 16; ++i) {
    EXPECT_FALSE(a->isValidJoint(i));
  }
  EXPECT_EQ(a->jointCount(), 16);
}

TEST_F(JointSlotTest, IndexesOutsideTheSlotsAnswerDefaults) {
  b2dw::Body* a = box({0, 0});
  b2dw::Body* b = box({1, 0});
  b2dw::RevoluteJointInfo info;
  info.anchor0 = {0.5f, 0.0f};
  info.referenceAngle = 0.5f;
  ASSERT_EQ(a->addRevoluteJoint(b, info), 0);
  // Slot 1 is inside the table but empty, while -1, 16, 1000 and the lowest int32 lie outside it.
  // None of these calls may reach the joint in slot 0.
  for (int32_t slot : {-1, 1, 16, 1000, std::numeric_limits<int32_t>::min()}) {
    SCOPED_TRACE(slot);
    EXPECT_FALSE(a->isValidJoint(slot));
    EXPECT_EQ(a->jointReferenceAngle(slot), 0.0f);
    EXPECT_EQ(a->jointAnchorAPos(slot), zem::Vector2());
    a->setJointMotorSpeed(slot, 3.0f);
    a->destroyJoint(slot);
  }
  EXPECT_FLOAT_EQ(a->jointReferenceAngle(0), 0.5f);
  EXPECT_EQ(manager_->world().GetJointCount(), 1);
}

TEST_F(JointSlotTest, JointsBox2DCannotTakeAreRefused) {
  b2dw::Body* a = box({0, 0});
  b2dw::Body* b = box({1, 0});
  b2dw::Body* unready = b2dw::Body::New();
  const float nan = std::numeric_limits<float>::quiet_NaN();

  EXPECT_EQ(a->addWeldJoint(a, weldAt({0, 0})), -1);  // a body joined to itself
  EXPECT_EQ(a->addWeldJoint(nullptr, weldAt({0, 0})), -1);
  EXPECT_EQ(a->addWeldJoint(unready, weldAt({0, 0})), -1);
  EXPECT_EQ(unready->addWeldJoint(a, weldAt({0, 0})), -1);
  EXPECT_EQ(a->addWeldJoint(b, weldAt({nan, 0})), -1);

  b2dw::PrismaticJointInfo reversed;
  reversed.axis = {1, 0};
  reversed.lowerTranslation = 1.0f;
  reversed.upperTranslation = -1.0f;
  // A lower translation above the upper one is refused, and so is a NaN bound.
  EXPECT_EQ(a->addPrismaticJoint(b, reversed), -1);
  reversed.lowerTranslation = nan;
  EXPECT_EQ(a->addPrismaticJoint(b, reversed), -1);

  EXPECT_EQ(manager_->world().GetJointCount(), 0);
  EXPECT_EQ(a->addWeldJoint(b, weldAt({0.5f, 0})), 0);  // a refused joint takes no slot
  b2dw::Body::Delete(unready);
}

TEST_F(JointSlotTest, OtherBodyDeletedFirstEndsTheJointInTheSlot) {
  b2dw::Body* a = box({0, 0});
  b2dw::Body* b = b2dw::Body::New();
  b->initForDynamicObject({1, 0}, bodyInfo());
  b->addCircleShape(0.25f, {}, shapeInfo());
  b2dw::DistanceJointInfo info;
  info.anchor0 = {0, 0};
  info.anchor1 = {1, 0};
  info.length = 1.0f;
  ASSERT_EQ(a->addDistanceJoint(b, info), 0);
  ASSERT_EQ(a->addWeldJoint(b, weldAt({0.5f, 0})), 1);

  b2dw::Body::Delete(b);
  // Deleting b destroys both of its Box2D joints, but a's slots 0 and 1 stay occupied and answer
  // as invalid.
  EXPECT_EQ(manager_->world().GetJointCount(), 0);
  EXPECT_FALSE(a->isValidJoint(0));
  EXPECT_FALSE(a->isValidJoint(1));
  EXPECT_EQ(a->jointAnchorDistance(0), 0.0f);
  a->setJointAnchorDistance(0, 2.0f);
  a->setJointFrequency(1, 2.0f);
  steps(2);  // the spring update must not reach the destroyed joints
  a->destroyJoint(0);
  // destroyJoint freed slot 0, so the next joint reuses it first.
  EXPECT_EQ(a->addWeldJoint(box({2, 0}), weldAt({1, 0})), 0);
  EXPECT_EQ(a->addWeldJoint(box({3, 0}), weldAt({1, 0})), 2);  // slot 1 still holds its dead joint
}

TEST_F(JointSlotTest, OwnerDeletedFirstTakesItsJointsAlong) {
  b2dw::Body* a = b2dw::Body::New();
  a->initForDynamicObject({0, 0}, bodyInfo());
  a->addCircleShape(0.25f, {}, shapeInfo());
  b2dw::Body* b = box({1, 0});
  ASSERT_EQ(a->addWeldJoint(b, weldAt({0.5f, 0})), 0);
  ASSERT_EQ(b->addWeldJoint(a, weldAt({0.5f, 0})), 0);
  // Deleting a removes both welds from the world, including the one stored in b's slot.
  b2dw::Body::Delete(a);
  EXPECT_EQ(manager_->world().GetJointCount(), 0);
  EXPECT_FALSE(b->isValidJoint(0));
  steps(3);
}

// Without the fixture, the manager is deleted while both bodies and their joints still exist.
TEST(JointLifetime, JointsOutlivingTheManagerAnswerDefaults) {
  b2dw::Manager* manager = b2dw::Manager::New();
  b2dw::Body* a = b2dw::Body::New();
  b2dw::Body* b = b2dw::Body::New();
  a->initForDynamicObject({0, 0}, b2dw::BodyInfo());
  b->initForDynamicObject({1, 0}, b2dw::BodyInfo());
  b2dw::WeldJointInfo info = weldAt({0.5f, 0});
  info.frequencyHz = 3.0f;
  ASSERT_EQ(a->addWeldJoint(b, info), 0);
  ASSERT_EQ(b->addWeldJoint(a, info), 0);
  b2dw::Manager::Delete(manager);

  EXPECT_FALSE(a->isValidJoint(0));
  EXPECT_EQ(a->jointFrequency(0), 0.0f);
  a->destroyJoint(0);
  // With no manager left, a new joint cannot be made, so the call returns -1.
  EXPECT_EQ(a->addWeldJoint(b, info), -1);
  b2dw::Body::Delete(a);
  b2dw::Body::Delete(b);
}

}  // namespace
