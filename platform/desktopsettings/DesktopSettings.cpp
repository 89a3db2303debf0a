/*
 * Builds the settings from a JSON file in the user's config folder, then lets three environment
 * variables replace the text fields. Parsing never throws: missing or mistyped values leave the
 * defaults.
 */
#include "desktopsettings/DesktopSettings.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

namespace desktopsettings {
namespace {

using nlohmann::json;

// Only a string value replaces into; anything else keeps its earlier value.
void readText(const json& object, const char* name, std::string& into) {
  auto it = object.find(name);
  if (it != object.end() && it->is_string()) into = it->get<std::string>();
}

void readFlag(const json& object, const char* name, bool& into) {
  auto it = object.find(name);
  if (it != object.end() && it->is_boolean()) into = it->get<bool>();
}

void readEnvironment(const char* name, std::string& into) {
  // A variable that is set but empty still replaces the value with an empty string.
  if (const char* value = std::getenv(name)) into = value;
}

}  // namespace

Settings parseSettings(std::string_view text) {
  Settings settings;
  // With exceptions off, text that is not JSON gives a discarded value, which is not an object, so
  // the defaults are returned.
  const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!root.is_object()) return settings;
  readText(root, "storeReviewUrl", settings.storeReviewUrl);
  auto social = root.find("social");
  if (social != root.end() && social->is_object()) {
    readText(*social, "consumerKey", settings.socialConsumerKey);
    readText(*social, "consumerSecret", settings.socialConsumerSecret);
    readFlag(*social, "loggedIn", settings.socialLoggedIn);
    readFlag(*social, "logInSucceeds", settings.socialLogInSucceeds);
    readFlag(*social, "composerCancels", settings.socialComposerCancels);
  }
  return settings;
}

std::string settingsPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string folder;
  // An empty XDG_CONFIG_HOME counts as unset. HOME=/home/u gives
  // /home/u/.config/tala/settings.json, and with neither variable the path is relative to the
  // working directory.
  if (config && *config) {
    folder = config;
  } else if (const char* home = std::getenv("HOME")) {
    folder = std::string(home) + "/.config";
  } else {
    folder = ".config";
  }
  return folder + "/tala/settings.json";
}

Settings loadSettings() {
  std::ifstream file(settingsPath(), std::ios::binary);
  // A file that cannot be opened gives empty text, which parses to the defaults.
  const std::string text = file ? std::string(std::istreambuf_iterator<char>(file), {}) : std::string();
  Settings settings = parseSettings(text);
  // The environment is read after the file, so its values win; the flags come only from the file.
  readEnvironment("TALA_STORE_REVIEW_URL", settings.storeReviewUrl);
  readEnvironment("TALA_SOCIAL_CONSUMER_KEY", settings.socialConsumerKey);
  readEnvironment("TALA_SOCIAL_CONSUMER_SECRET", settings.socialConsumerSecret);
  return settings;
}

}  // namespace desktopsettings
