/*
 * Finds the achievement list in a play configuration and keeps each entry that has a non-empty
 * name and id. member returns null for anything that is not an object or lacks the key, so the
 * chained lookups work over text of any shape without throwing.
 */
#include "sdkbox/PlayConfig.h"

#include <nlohmann/json.hpp>

namespace sdkbox {
namespace {

using nlohmann::json;

const json* member(const json& object, const char* name) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

std::string textOf(const json& entry, const char* name) {
  const json* value = member(entry, name);
  return value && value->is_string() ? value->get<std::string>() : std::string();
}

}  // namespace

std::vector<AchievementConfig> parsePlayConfig(std::string_view text) {
  std::vector<AchievementConfig> achievements;
  const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  const json* section = nullptr;
  // A "linux" object that has no "sdkboxplay" falls back to the top-level section.
  if (const json* platform = member(root, "linux")) section = member(*platform, "sdkboxplay");
  if (section == nullptr) section = member(root, "sdkboxplay");
  const json* list = section ? member(*section, "achievements") : nullptr;
  if (list == nullptr || !list->is_array()) return achievements;
  for (const json& entry : *list) {
    AchievementConfig achievement{textOf(entry, "name"), textOf(entry, "id")};
    // Entries that are not objects give empty strings here and are skipped; duplicate names are
    // kept.
    if (achievement.name.empty() || achievement.id.empty()) continue;
    const json* incremental = member(entry, "incremental");
    // Only a boolean true makes an achievement incremental.
    achievement.incremental = incremental && incremental->is_boolean() && incremental->get<bool>();
    achievements.push_back(std::move(achievement));
  }
  return achievements;
}

}  // namespace sdkbox
