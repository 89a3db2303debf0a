/*
 * Registers the "Save" namespace, which holds only the save manager type.
 */
#include "bind/save/Namespace.h"

namespace bind {

void registerSave(talavm::VMCore& vm) {
  save::registerManager(vm);
}

}  // namespace bind
