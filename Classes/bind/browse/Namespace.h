#pragma once

namespace talavm {
class VMCore;
}

namespace bind {

// The "Browse" script namespace: the browser handle.
void registerBrowse(talavm::VMCore& vm);

}  // namespace bind

namespace bind::browse {

void registerHandle(talavm::VMCore& vm);

}  // namespace bind::browse
