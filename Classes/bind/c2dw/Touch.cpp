/*
 * Exposes c2dw::Touch as "C2dw.Touch". Every bound member is const, and no New or Delete is
 * registered for it here.
 */
#include "c2dw/Touch.h"
#include "bind/Registrar.h"
#include "bind/c2dw/Namespace.h"

namespace bind::c2dw {

void registerTouch(talavm::VMCore& vm) {
  using ::c2dw::Touch;
  RawptrType<"C2dw.Touch", Touch> t(vm);
  t.method<"int count()const", &Touch::count>();
  t.method<"int getIndex(int)const", &Touch::getIndex>();
  t.method<"bool isExistTouchId(int)const", &Touch::isExistTouchId>();
  t.method<"Cocos2d.Vec2 getLocation(int)const", &Touch::getLocation>();
  t.method<"int getId(int)const", &Touch::getId>();
}

}  // namespace bind::c2dw
