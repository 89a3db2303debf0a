#pragma once

namespace talavm {
class VMCore;
}

namespace bind {

// The "Review" script namespace: the store review handle.
void registerReview(talavm::VMCore& vm);

}  // namespace bind

namespace bind::review {

void registerHandle(talavm::VMCore& vm);

}  // namespace bind::review
