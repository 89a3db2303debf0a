#include "bind/social/Namespace.h"

namespace bind {

// The Social namespace has a single type, so this only forwards to registerHandle.
void registerSocial(talavm::VMCore& vm) {
  social::registerHandle(vm);
}

}  // namespace bind
