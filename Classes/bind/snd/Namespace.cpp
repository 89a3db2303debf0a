/*
 * Calls the five Snd registrations in turn, each with the same VM.
 */
#include "bind/snd/Namespace.h"

namespace bind {

void registerSnd(talavm::VMCore& vm) {
  snd::registerBgmHandle(vm);
  snd::registerManager(vm);
  snd::registerSe3DHandle(vm);
  snd::registerSe3DListener(vm);
  snd::registerSeHandle(vm);
}

}  // namespace bind
