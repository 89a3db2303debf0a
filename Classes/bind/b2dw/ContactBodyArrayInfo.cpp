/*
 * Exposes ContactBodyArrayInfo as a value struct with no fields, read only through three const
 * getters. The script names drop the native "get" prefix, so body() calls getBody.
 */
#include "b2dw/ContactBodyArrayInfo.h"
#include "bind/Registrar.h"
#include "bind/b2dw/Namespace.h"

namespace bind::b2dw {

void registerContactBodyArrayInfo(talavm::VMCore& vm) {
  using Info = ::b2dw::ContactBodyArrayInfo;
  StructType<"B2dw.ContactBodyArrayInfo", Info> t(vm);
  t.method<"B2dw.Body body()const", &Info::getBody>();
  t.method<"Zem.Vector2 position()const", &Info::getPosition>();
  t.method<"int shapeCategory()const", &Info::getShapeCategory>();
}

}  // namespace bind::b2dw
