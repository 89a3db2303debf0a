/*
 * Calls the four Module registrars on one VM; each sub-namespace entry point comes from its own
 * header.
 */
#include "bind/module/Namespace.h"

#include "bind/module/attack/Namespace.h"
#include "bind/module/gui/Namespace.h"
#include "bind/module/pedestal/Namespace.h"

namespace bind {

void registerModule(talavm::VMCore& vm) {
  registerModuleAttack(vm);
  registerModuleGui(vm);
  registerModulePedestal(vm);
  registerModuleScript(vm);
}

}  // namespace bind
