/*
 * Exposes b2dw::BodyInfo to scripts as a value struct of the same size, with six named fields at
 * their native offsetof positions. Script reads and writes therefore land on the native bytes
 * directly.
 */
#include <cstddef>

#include "b2dw/BodyInfo.h"
#include "bind/Registrar.h"
#include "bind/b2dw/Namespace.h"

namespace bind::b2dw {

void registerBodyInfo(talavm::VMCore& vm) {
  using Info = ::b2dw::BodyInfo;
  StructType<"B2dw.BodyInfo", Info> t(vm);
  t.field("angle", offsetof(Info, angle));
  t.field("isFixedRotation", offsetof(Info, isFixedRotation));
  t.field("isIgnoreGravity", offsetof(Info, isIgnoreGravity));
  t.field("isUnnecessaryContactResult", offsetof(Info, isUnnecessaryContactResult));
  t.field("isNoSleep", offsetof(Info, isNoSleep));
  t.field("categoryBit", offsetof(Info, categoryBit));
}

}  // namespace bind::b2dw
