#include "bind/module/Namespace.h"

#include "bind/module/attack/Namespace.h"
#include "bind/module/pedestal/Namespace.h"

namespace bind {

void registerModule(talavm::VMCore& vm) {
  registerModuleAttack(vm);
  // The "Module.Gui" root comes here, between "Module.Attack" and "Module.Pedestal".
  registerModulePedestal(vm);
  registerModuleScript(vm);
}

}  // namespace bind
