/*
 * Registers the three C2dw script types: CSNode, Touch and Utility, in that order.
 */
#include "bind/c2dw/Namespace.h"

namespace bind {

void registerC2dw(talavm::VMCore& vm) {
  c2dw::registerCSNode(vm);
  c2dw::registerTouch(vm);
  c2dw::registerUtility(vm);
}

}  // namespace bind
