// Loads any bytes as a compiled archive and links it with the code verifier, up to (not including)
// the class initialisers, whose code may loop forever. Nothing the bytes say may make the VM read or
// write outside its memory.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzVm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> image(data, data + size);
  fuzzvm::Settings setup;
  talavm::VMCore core(&setup.settings);
  fuzzvm::Externs externs(core);
  core.load(image.data(), image.size());
  core.linkWithoutInitialisers(&externs.table);
  return 0;
}
