/*
 * Registers the "Msg" namespace, which holds only the Message type.
 */
#include "bind/msg/Namespace.h"

namespace bind {

void registerMsg(talavm::VMCore& vm) {
  msg::registerMessage(vm);
}

}  // namespace bind
