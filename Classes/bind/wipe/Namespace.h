#pragma once

namespace talavm {
class VMCore;
}

namespace bind {

// The "Wipe" script namespace: the system's screen wipes.
void registerWipe(talavm::VMCore& vm);

}  // namespace bind

namespace bind::wipe {

void registerManager(talavm::VMCore& vm);

}  // namespace bind::wipe
