// Reads any text as the play kit's "sdkbox_config.json": no exception may escape and every
// achievement kept has a name and an id.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sdkbox/PlayConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const sdkbox::AchievementConfig& a : sdkbox::parsePlayConfig(text))
    if (a.name.empty() || a.id.empty()) std::abort();
  return 0;
}
