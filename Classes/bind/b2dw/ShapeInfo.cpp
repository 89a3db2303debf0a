/*
 * Maps the seven members of b2dw::ShapeInfo into the script struct "B2dw.ShapeInfo". Each script
 * field is tied to the byte offset, found with offsetof, of the C++ member with the same name.
 */
#include <cstddef>

#include "b2dw/ShapeInfo.h"
#include "bind/Registrar.h"
#include "bind/b2dw/Namespace.h"

namespace bind::b2dw {

void registerShapeInfo(talavm::VMCore& vm) {
  using Info = ::b2dw::ShapeInfo;
  StructType<"B2dw.ShapeInfo", Info> t(vm);
  t.field("categoryBit", offsetof(Info, categoryBit));
  t.field("ignoreCategoryBits", offsetof(Info, ignoreCategoryBits));
  t.field("groupIndex", offsetof(Info, groupIndex));
  t.field("mass", offsetof(Info, mass));
  t.field("friction", offsetof(Info, friction));
  t.field("restitution", offsetof(Info, restitution));
  t.field("isSensor", offsetof(Info, isSensor));
}

}  // namespace bind::b2dw
