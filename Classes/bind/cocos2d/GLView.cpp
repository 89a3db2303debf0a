#include "bind/Registrar.h"
#include "bind/cocos2d/Namespace.h"
#include "platform/CCGLView.h"

namespace bind::cocos2d {

void registerGLView(talavm::VMCore& vm) {
  using ::cocos2d::GLView;
  RawptrType<"Cocos2d.GLView", GLView> t(vm);
  t.method<"void setFrameSize(float,float)", &GLView::setFrameSize>();
  // The scripts declare "Cocos2d.ResolutionPolicy"; its value is the engine's enumeration.
  t.method<"void setDesignResolutionSize(float,float,Cocos2d.ResolutionPolicy)", &GLView::setDesignResolutionSize>();
  t.method<"bool isInSafeArea(const ref Cocos2d.Vec2)const", &GLView::isInSafeArea>();
}

}  // namespace bind::cocos2d
