#include "bind/module/Namespace.h"

#include "bind/module/attack/Namespace.h"

namespace bind {

void registerModule(talavm::VMCore& vm) { registerModuleAttack(vm); }

}  // namespace bind
