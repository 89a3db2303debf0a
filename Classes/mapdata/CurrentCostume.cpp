#include "mapdata/CurrentCostume.h"

#include "save/Manager.h"

namespace mapdata {

std::int32_t currentCostume() {
  const save::Manager* manager = save::Manager::getInstance();
  return manager != nullptr ? manager->currentCostume() : -1;
}

}  // namespace mapdata
