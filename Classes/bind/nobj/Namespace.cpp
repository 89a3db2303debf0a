#include "bind/nobj/Namespace.h"

namespace bind {

// Registers every "NObj" type in one fixed order: updater, hit point, location, character, script
// runner, then state changer.
void registerNObj(talavm::VMCore& vm) {
  nobj::registerCharaUpdater(vm);
  nobj::registerHitPoint(vm);
  nobj::registerLocation(vm);
  nobj::registerSChara(vm);
  nobj::registerScript(vm);
  nobj::registerStateChanger(vm);
}

}  // namespace bind
