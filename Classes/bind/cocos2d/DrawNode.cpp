#include "2d/CCDrawNode.h"
#include "bind/Registrar.h"
#include "bind/cocos2d/Namespace.h"

namespace bind::cocos2d {

void registerDrawNode(talavm::VMCore& vm) {
  using ::cocos2d::DrawNode;
  RawptrType<"Cocos2d.DrawNode", DrawNode> t(vm);
  // The engine's default line width.
  t.function<"Cocos2d.DrawNode Create()", [] { return DrawNode::create(); }>();
}

}  // namespace bind::cocos2d
