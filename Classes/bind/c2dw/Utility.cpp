/*
 * Registers "C2dw.Utility" as a holder of static functions only. Holder takes no C++ type, so
 * FindChildrenNode and two CSNodeScaleXToPixel forms are all it has.
 */
#include "c2dw/Utility.h"
#include "bind/Registrar.h"
#include "bind/c2dw/Namespace.h"

namespace bind::c2dw {

void registerUtility(talavm::VMCore& vm) {
  using ::c2dw::Utility;
  using ::cocos2d::Node;
  Holder<"C2dw.Utility"> t(vm);
  t.function<"Cocos2d.Node FindChildrenNode(const ref Cocos2d.Node,string)", &Utility::FindChildrenNode>();
  // The one-argument and node-plus-string forms are distinct static overloads, picked by their
  // full function types.
  t.function<"float CSNodeScaleXToPixel(const ref Cocos2d.Node)",
             overload<float(const Node*)>(&Utility::CSNodeScaleXToPixel)>();
  t.function<"float CSNodeScaleXToPixel(const ref Cocos2d.Node,string)",
             overload<float(const Node*, const char*)>(&Utility::CSNodeScaleXToPixel)>();
}

}  // namespace bind::c2dw
