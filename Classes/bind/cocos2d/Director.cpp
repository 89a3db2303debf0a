/*
 * Exposes the engine Director singleton. Scripts fetch it with GetInstance, then read the visible
 * size or the GL view behind Cocos2d.GLView.
 */
#include "base/CCDirector.h"
#include "bind/Registrar.h"
#include "bind/cocos2d/Namespace.h"

namespace bind::cocos2d {

void registerDirector(talavm::VMCore& vm) {
  using ::cocos2d::Director;
  RawptrType<"Cocos2d.Director", Director> t(vm);
  t.method<"Cocos2d.Size getVisibleSize()", &Director::getVisibleSize>();
  t.method<"Cocos2d.GLView getOpenGLView()", &Director::getOpenGLView>();
  t.function<"Cocos2d.Director GetInstance()", &Director::getInstance>();
}

}  // namespace bind::cocos2d
