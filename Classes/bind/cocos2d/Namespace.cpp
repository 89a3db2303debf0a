/*
 * Runs the thirteen Cocos2d registrars declared in the header, each once against the same VM.
 */
#include "bind/cocos2d/Namespace.h"

namespace bind::cocos2d {

void registerNamespace(talavm::VMCore& vm) {
  registerCSLoader(vm);
  registerDirector(vm);
  registerDrawNode(vm);
  registerGLView(vm);
  registerINode(vm);
  registerLabel(vm);
  registerLayer(vm);
  registerNode(vm);
  registerSize(vm);
  registerSprite(vm);
  registerTouch(vm);
  registerVec2(vm);
  registerVec3(vm);
}

}  // namespace bind::cocos2d
