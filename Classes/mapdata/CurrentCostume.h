#pragma once

#include <cstdint>

namespace mapdata {

// The costume the player wears, from the save; -1 while there is no save manager.
std::int32_t currentCostume();

}  // namespace mapdata
