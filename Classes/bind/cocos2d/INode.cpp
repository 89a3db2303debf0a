#include "2d/CCNode.h"
#include "bind/Registrar.h"
#include "bind/cocos2d/Namespace.h"

namespace bind::cocos2d {

// Any node, as a parameter type; it has no members.
void registerINode(talavm::VMCore& vm) {
  RawptrType<"Cocos2d.INode", ::cocos2d::Node> t(vm);
}

}  // namespace bind::cocos2d
