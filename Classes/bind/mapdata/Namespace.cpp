/*
 * Registers the Mapdata namespace, whose only type is PlacementData.
 */
#include "bind/mapdata/Namespace.h"

namespace bind {

void registerMapdata(talavm::VMCore& vm) { registerMapdataPlacementData(vm); }

}  // namespace bind
