#pragma once

namespace talavm {
class VMCore;
}

namespace bind {

// The "NObj" script namespace: characters, their updater lists, hit points, locations, script runners
// and state changers.
void registerNObj(talavm::VMCore& vm);

}  // namespace bind

namespace bind::nobj {

void registerCharaUpdater(talavm::VMCore& vm);
void registerHitPoint(talavm::VMCore& vm);
void registerLocation(talavm::VMCore& vm);
void registerSChara(talavm::VMCore& vm);
void registerScript(talavm::VMCore& vm);
void registerStateChanger(talavm::VMCore& vm);

}  // namespace bind::nobj
