#pragma once

namespace talavm {
class VMCore;
}

namespace bind {

// The "Module.Pedestal" script namespace: "Module.Pedestal.PedestalSensor".
void registerModulePedestal(talavm::VMCore& vm);

void registerModulePedestalSensor(talavm::VMCore& vm);

}  // namespace bind
