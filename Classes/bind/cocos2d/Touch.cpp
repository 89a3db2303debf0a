/*
 * Exposes cocos2d::Touch with one member, getLocation, which gives the touch point in OpenGL
 * coordinates.
 */
#include "base/CCTouch.h"
#include "bind/Registrar.h"
#include "bind/cocos2d/Namespace.h"

namespace bind::cocos2d {

void registerTouch(talavm::VMCore& vm) {
  using ::cocos2d::Touch;
  RawptrType<"Cocos2d.Touch", Touch> t(vm);
  t.method<"Cocos2d.Vec2 getLocation()const", &Touch::getLocation>();
}

}  // namespace bind::cocos2d
