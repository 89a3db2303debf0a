/*
 * The Wipe namespace has one type, so this only forwards to the manager's registration.
 */
#include "bind/wipe/Namespace.h"

namespace bind {

void registerWipe(talavm::VMCore& vm) { wipe::registerManager(vm); }

}  // namespace bind
