/*
 * Registers six joint descriptions as value structs. Each gets its native struct's size and one
 * field per member at that member's offsetof, so a script-built description has the native layout
 * byte for byte.
 */
#include <cstddef>

#include "b2dw/DistanceJointInfo.h"
#include "b2dw/PrismaticJointInfo.h"
#include "b2dw/RevoluteJointInfo.h"
#include "b2dw/RopeJointInfo.h"
#include "b2dw/WeldJointInfo.h"
#include "b2dw/WheelJointInfo.h"
#include "bind/Registrar.h"
#include "bind/b2dw/Namespace.h"

// The joint descriptions that "B2dw.Body" add...Joint read.

namespace bind::b2dw {

// The field strings are the script names: renaming a native member changes only the offsetof here,
// while changing a string changes the script interface. Distance and rope use anchor0 and anchor1,
// revolute uses anchor0 alone, and the others use anchor.
void registerDistanceJointInfo(talavm::VMCore& vm) {
  using Info = ::b2dw::DistanceJointInfo;
  StructType<"B2dw.DistanceJointInfo", Info> t(vm);
  t.field("anchor0", offsetof(Info, anchor0));
  t.field("anchor1", offsetof(Info, anchor1));
  t.field("length", offsetof(Info, length));
  t.field("frequencyHz", offsetof(Info, frequencyHz));
  t.field("dampingRatio", offsetof(Info, dampingRatio));
  t.field("isCollide", offsetof(Info, isCollide));
}

// Nine fields. Both translation limits, the motor values and three flags share the struct with the
// anchor and axis.
void registerPrismaticJointInfo(talavm::VMCore& vm) {
  using Info = ::b2dw::PrismaticJointInfo;
  StructType<"B2dw.PrismaticJointInfo", Info> t(vm);
  t.field("anchor", offsetof(Info, anchor));
  t.field("axis", offsetof(Info, axis));
  t.field("lowerTranslation", offsetof(Info, lowerTranslation));
  t.field("upperTranslation", offsetof(Info, upperTranslation));
  t.field("motorSpeed", offsetof(Info, motorSpeed));
  t.field("maxMotorTorque", offsetof(Info, maxMotorTorque));
  t.field("enableLimit", offsetof(Info, enableLimit));
  t.field("enableMotor", offsetof(Info, enableMotor));
  t.field("isCollide", offsetof(Info, isCollide));
}

void registerRevoluteJointInfo(talavm::VMCore& vm) {
  using Info = ::b2dw::RevoluteJointInfo;
  StructType<"B2dw.RevoluteJointInfo", Info> t(vm);
  t.field("anchor0", offsetof(Info, anchor0));
  t.field("lowerAngle", offsetof(Info, lowerAngle));
  t.field("upperAngle", offsetof(Info, upperAngle));
  t.field("enableLimit", offsetof(Info, enableLimit));
  t.field("referenceAngle", offsetof(Info, referenceAngle));
  t.field("enableMotor", offsetof(Info, enableMotor));
  t.field("motorSpeed", offsetof(Info, motorSpeed));
  t.field("maxMotorTorque", offsetof(Info, maxMotorTorque));
  t.field("isCollide", offsetof(Info, isCollide));
}

// Three fields: both anchors and isCollide.
void registerRopeJointInfo(talavm::VMCore& vm) {
  using Info = ::b2dw::RopeJointInfo;
  StructType<"B2dw.RopeJointInfo", Info> t(vm);
  t.field("anchor0", offsetof(Info, anchor0));
  t.field("anchor1", offsetof(Info, anchor1));
  t.field("isCollide", offsetof(Info, isCollide));
}

// WeldJointInfo is 32 bytes, with anchor at 0, referenceAngle at 8, frequencyHz at 12,
// dampingRatio at 16 and isCollide at 24. All five members are named here, and bytes 20 to 23
// carry no field.
void registerWeldJointInfo(talavm::VMCore& vm) {
  using Info = ::b2dw::WeldJointInfo;
  StructType<"B2dw.WeldJointInfo", Info> t(vm);
  t.field("anchor", offsetof(Info, anchor));
  t.field("referenceAngle", offsetof(Info, referenceAngle));
  t.field("frequencyHz", offsetof(Info, frequencyHz));
  t.field("dampingRatio", offsetof(Info, dampingRatio));
  t.field("isCollide", offsetof(Info, isCollide));
}

// WheelJointInfo is 48 bytes, with its eight members at offsets 0, 8, 16, 20, 24, 28, 32 and 40.
// Every member is named here, so the whole struct is reachable from scripts.
void registerWheelJointInfo(talavm::VMCore& vm) {
  using Info = ::b2dw::WheelJointInfo;
  StructType<"B2dw.WheelJointInfo", Info> t(vm);
  t.field("anchor", offsetof(Info, anchor));
  t.field("axis", offsetof(Info, axis));
  t.field("frequencyHz", offsetof(Info, frequencyHz));
  t.field("dampingRatio", offsetof(Info, dampingRatio));
  t.field("motorSpeed", offsetof(Info, motorSpeed));
  t.field("maxMotorTorque", offsetof(Info, maxMotorTorque));
  t.field("enableMotor", offsetof(Info, enableMotor));
  t.field("isCollide", offsetof(Info, isCollide));
}

}  // namespace bind::b2dw
