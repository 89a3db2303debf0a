// Reads any text as the desktop settings file: no exception may escape.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "desktopsettings/DesktopSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  desktopsettings::parseSettings(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
