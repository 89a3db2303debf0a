#pragma once

namespace talavm {
class VMCore;
}

namespace bind {

// The "Scn" script namespace: "Scn.TalaSceneResult", then "Scn.System".
void registerScn(talavm::VMCore& vm);

}  // namespace bind

namespace bind::scn {

void registerTalaSceneResult(talavm::VMCore& vm);
void registerSystem(talavm::VMCore& vm);

}  // namespace bind::scn
