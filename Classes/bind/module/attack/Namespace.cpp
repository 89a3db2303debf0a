/*
 * Registers the "Module.Attack" namespace, which holds only the Info struct type.
 */
#include "bind/module/attack/Namespace.h"

namespace bind {

void registerModuleAttack(talavm::VMCore& vm) { registerModuleAttackInfo(vm); }

}  // namespace bind
