/*
 * Exposes b2dw::ContactInfo as a value struct that scripts fill and hand to Body.setContactInfo.
 * Eleven named fields map onto native offsets, and the getters and setters below run native
 * members on the same storage.
 */
#include <cstddef>

#include "b2dw/ContactInfo.h"
#include "bind/Registrar.h"
#include "bind/b2dw/Namespace.h"

namespace bind::b2dw {

// The pedestal block (bytes 56 to 95) has no field: scripts set it through the methods alone.
void registerContactInfo(talavm::VMCore& vm) {
  using Info = ::b2dw::ContactInfo;
  // The struct is registered with sizeof(ContactInfo), so every field offset below lies inside the
  // storage a script allocates.
  StructType<"B2dw.ContactInfo", Info> t(vm);
  t.field("actorId", offsetof(Info, actorId));
  t.field("groupId", offsetof(Info, groupId));
  t.field("actorKind", offsetof(Info, actorKind));
  t.field("mass", offsetof(Info, mass));
  t.field("throwAngleRad", offsetof(Info, throwAngleRad));
  // attackInfo and cameraInfo are each registered as one field at the offset of the whole member.
  // Field registration passes only a name and an offset, never a size.
  t.field("attackInfo", offsetof(Info, attackInfo));
  t.field("isThrow", offsetof(Info, isThrow));
  t.field("isChargable", offsetof(Info, isChargable));
  t.field("isCharged", offsetof(Info, isCharged));
  t.field("isEnableMoveOut", offsetof(Info, isEnableMoveOut));
  t.field("cameraInfo", offsetof(Info, cameraInfo));
  // With a StructType the thunk calls the native member directly on the script's storage, with no
  // null test on the object.
  t.method<"bool isAttack()const", &Info::isAttack>();
  t.method<"void setAttackEnable(bool)", &Info::setAttackEnable>();
  t.method<"int ignoreAttackCategoryBits()const", &Info::ignoreAttackCategoryBits>();
  t.method<"void setIgnoreAttackCategoryBits(int)", &Info::setIgnoreAttackCategoryBits>();
  t.method<"int attackPower()const", &Info::attackPower>();
  t.method<"void setAttackPower(int)", &Info::setAttackPower>();
  t.method<"void setHeroAttack()", &Info::setHeroAttack>();
  t.method<"bool isHeroAttack()const", &Info::isHeroAttack>();
  t.method<"bool isExplosion()const", &Info::isExplosion>();
  t.method<"void setExplosion(bool)", &Info::setExplosion>();
  t.method<"void setThrow(float)", &Info::setThrow>();
  t.method<"bool isCameraZoomOut()const", &Info::isCameraZoomOut>();
  t.method<"int cameraDisplayBlockNum()const", &Info::cameraDisplayBlockNum>();
  t.method<"void setCameraDisplayBlockNum(int)", &Info::setCameraDisplayBlockNum>();
  t.method<"bool isCameraOffset()const", &Info::isCameraOffset>();
  t.method<"float cameraOffsetY()const", &Info::cameraOffsetY>();
  t.method<"void setCameraOffsetY(float)", &Info::setCameraOffsetY>();
  // Nothing in the binding orders these pedestal, ornament and monument calls; each forwards one
  // native call, so any required sequence is ContactInfo's own.
  t.method<"void initPedestalInfo(int)", &Info::initPedestalInfo>();
  t.method<"void initOrnamentInfo()", &Info::initOrnamentInfo>();
  t.method<"void setPedestalInfo(bool)", &Info::setPedestalInfo>();
  t.method<"void setMonumentInfo(int,bool,bool)", &Info::setMonumentInfo>();
  t.method<"bool isOnPedestal()const", &Info::isOnPedestal>();
}

}  // namespace bind::b2dw
