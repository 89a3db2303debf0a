#pragma once

namespace talavm {
class VMCore;
}

namespace bind {

// The "Sbw" script namespace: the play-service handle.
void registerSbw(talavm::VMCore& vm);

}  // namespace bind

namespace bind::sbw {

void registerSBPlayHandle(talavm::VMCore& vm);

}  // namespace bind::sbw
