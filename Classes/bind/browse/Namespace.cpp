/*
 * Registers the Browse namespace, whose only type is Browse.Handle.
 */
#include "bind/browse/Namespace.h"

namespace bind {

void registerBrowse(talavm::VMCore& vm) {
  browse::registerHandle(vm);
}

}  // namespace bind
