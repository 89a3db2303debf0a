// Loads any bytes as a compiled archive: every read must stay inside the bytes, whatever they say.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzVm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A copy of exactly `size` bytes, so that the sanitizer sees where the image ends.
  const std::vector<std::uint8_t> image(data, data + size);
  fuzzvm::Settings setup;
  talavm::VMCore core(&setup.settings);
  core.load(image.data(), image.size());
  return 0;
}
