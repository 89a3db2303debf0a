#pragma once

namespace talavm {
class VMCore;
}

namespace bind {

// The "Social" script namespace: screenshot posting and sharing.
void registerSocial(talavm::VMCore& vm);

}  // namespace bind

namespace bind::social {

void registerHandle(talavm::VMCore& vm);

}  // namespace bind::social
