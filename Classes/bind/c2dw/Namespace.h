#pragma once

namespace talavm {
class VMCore;
}

namespace bind {

// The "C2dw" script namespace: the Cocos Studio node wrapper, the touch snapshot and the node utilities.
void registerC2dw(talavm::VMCore& vm);

}  // namespace bind

namespace bind::c2dw {

void registerCSNode(talavm::VMCore& vm);
void registerTouch(talavm::VMCore& vm);
void registerUtility(talavm::VMCore& vm);

}  // namespace bind::c2dw
