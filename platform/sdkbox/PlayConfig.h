#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sdkbox {

// One achievement of the play plugin's configuration: the name the program passes and the
// game service's identifier.
struct AchievementConfig {
  std::string name;
  std::string id;
  bool incremental = false;
};

// The achievements of the "sdkboxplay" section of a "sdkbox_config.json" text: the section under
// "linux" when there is one, else at the top level. Entries without a name or an id, or of the wrong
// types, are skipped; text that is not JSON gives none.
std::vector<AchievementConfig> parsePlayConfig(std::string_view text);

}  // namespace sdkbox
