#pragma once

namespace talavm {
class VMCore;
}

namespace bind {

// The "Save" script namespace: the save manager that "Scn.System" hands out.
void registerSave(talavm::VMCore& vm);

}  // namespace bind

namespace bind::save {

void registerManager(talavm::VMCore& vm);

}  // namespace bind::save
