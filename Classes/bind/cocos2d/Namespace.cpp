#include "bind/cocos2d/Namespace.h"

namespace bind::cocos2d {

// "Cocos2d.DrawNode" and "Cocos2d.Label" join when the engine has them.
void registerNamespace(talavm::VMCore& vm) {
  registerCSLoader(vm);
  registerDirector(vm);
  registerGLView(vm);
  registerINode(vm);
  registerLayer(vm);
  registerNode(vm);
  registerSize(vm);
  registerSprite(vm);
  registerTouch(vm);
  registerVec2(vm);
  registerVec3(vm);
}

}  // namespace bind::cocos2d
