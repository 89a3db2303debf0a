#include "bind/util/Namespace.h"

namespace bind::util {

// Registers Decimal, FrameTimer and ScreenShot in that order with the same VM.
void registerNamespace(talavm::VMCore& vm) {
  registerDecimal(vm);
  registerFrameTimer(vm);
  registerScreenShot(vm);
}

}  // namespace bind::util
