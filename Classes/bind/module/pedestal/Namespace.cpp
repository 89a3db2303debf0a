/*
 * Registers the "Module.Pedestal" namespace, which holds only the pedestal sensor type.
 */
#include "bind/module/pedestal/Namespace.h"

namespace bind {

void registerModulePedestal(talavm::VMCore& vm) { registerModulePedestalSensor(vm); }

}  // namespace bind
