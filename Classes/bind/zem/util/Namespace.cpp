/*
 * Registers FrameCounter, Random and ShortWString in that order.
 */
#include "bind/zem/util/Namespace.h"

namespace bind::zem::util {

// Each call registers one type of the Zem.Util namespace with the same VM.
void registerNamespace(talavm::VMCore& vm) {
  registerFrameCounter(vm);
  registerRandom(vm);
  registerShortWString(vm);
}

}  // namespace bind::zem::util
