#pragma once

namespace talavm {
class VMCore;
}

namespace bind {

// The "Module" script namespace: the roots of "Module.Attack", "Module.Gui" and "Module.Pedestal",
// then "Module.Script".
void registerModule(talavm::VMCore& vm);

void registerModuleScript(talavm::VMCore& vm);

}  // namespace bind
