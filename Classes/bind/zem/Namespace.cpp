#include "bind/zem/Namespace.h"

#include "bind/zem/util/Namespace.h"

namespace bind::zem {

// "Zem.Aabb2" comes before the "Zem.Vector2" its declarations name: declarations are resolved only at
// link time.
void registerNamespace(talavm::VMCore& vm) {
  registerAabb2(vm);
  registerInterpUtil(vm);
  registerMath(vm);
  util::registerNamespace(vm);
  registerVector2(vm);
  registerVector2Pod(vm);
}

}  // namespace bind::zem
