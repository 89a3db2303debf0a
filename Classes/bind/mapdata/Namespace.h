#pragma once

namespace talavm {
class VMCore;
}

namespace bind {

// The "Mapdata" script namespace: "Mapdata.PlacementData".
void registerMapdata(talavm::VMCore& vm);

void registerMapdataPlacementData(talavm::VMCore& vm);

}  // namespace bind
