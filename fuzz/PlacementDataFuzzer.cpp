// Reads any bytes as a stage's placement layout, as a script's "initialize" reads its file: every read
// stays inside the bytes, and the table never holds more than its capacity.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzEngine.h"
#include "mapdata/CurrentCostume.h"
#include "mapdata/PlacementData.h"

// This process has no save: the costume is the one answered without a save manager.
std::int32_t mapdata::currentCostume() { return -1; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzengine::useScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzzengine::write("stage.csb", data, size);
  mapdata::PlacementData* table = mapdata::PlacementData::New();
  // The group follows the size, so that every group and one outside them are read; a second read adds.
  const auto group = static_cast<std::int32_t>(size % 10);
  table->initialize(group, path.c_str());
  table->initialize(group, path.c_str());
  if (table->count() < 0 || table->count() > mapdata::PlacementData::kCapacity) std::abort();
  for (std::int32_t i = -1; i <= table->count(); ++i) {
    table->actorKind(i);
    table->position(i);
  }
  mapdata::PlacementData::Delete(table);
  fuzzengine::endInput();
  return 0;
}
