/*
 * Registers the "Sbw" namespace, which holds only the play handle type.
 */
#include "bind/sbw/Namespace.h"

namespace bind {

void registerSbw(talavm::VMCore& vm) {
  sbw::registerSBPlayHandle(vm);
}

}  // namespace bind
