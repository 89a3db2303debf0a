#pragma once

namespace talavm {
class VMCore;
}

namespace bind {

// The "Module" script namespace: its sub-namespaces' roots.
void registerModule(talavm::VMCore& vm);

}  // namespace bind
