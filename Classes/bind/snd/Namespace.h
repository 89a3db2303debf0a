#pragma once

namespace talavm {
class VMCore;
}

namespace bind {

// The "Snd" script namespace: the music handle, the sound manager's switches, plain and positional
// sound-effect handles and the positional listener.
void registerSnd(talavm::VMCore& vm);

}  // namespace bind

namespace bind::snd {

void registerBgmHandle(talavm::VMCore& vm);
void registerManager(talavm::VMCore& vm);
void registerSe3DHandle(talavm::VMCore& vm);
void registerSe3DListener(talavm::VMCore& vm);
void registerSeHandle(talavm::VMCore& vm);

}  // namespace bind::snd
