#pragma once

namespace talavm {
class VMCore;
}

namespace bind {

// The "Msg" script namespace: the typewriter message.
void registerMsg(talavm::VMCore& vm);

}  // namespace bind

namespace bind::msg {

void registerMessage(talavm::VMCore& vm);

}  // namespace bind::msg
