/*
 * Registers "Scn.TalaSceneResult" first and then "Scn.System", in that fixed order.
 */
#include "bind/scn/Namespace.h"

namespace bind {

void registerScn(talavm::VMCore& vm) {
  scn::registerTalaSceneResult(vm);
  scn::registerSystem(vm);
}

}  // namespace bind
