// The desktop stand-ins' settings: the JSON file in the user's config folder, then the environment.
#include <gtest/gtest.h>

#include <cstdlib>

#include "desktopsettings/DesktopSettings.h"
#include "engine/FilesTempDir.h"

namespace {

using desktopsettings::parseSettings;

// Known keys are read and the unknown "other" is skipped; bad text, a non-object root, wrong value
// types or a "social" that is not an object all leave the defaults: empty strings, logged out,
// sign-in succeeding.
TEST(DesktopSettingsTest, ParsesWhatItKnowsAndKeepsDefaultsElsewhere) {
  const auto full = parseSettings(R"({"storeReviewUrl":"https://store.example/review",
      "social":{"consumerKey":"K","consumerSecret":"S","loggedIn":true,"logInSucceeds":false,"composerCancels":true},
      "other":1})");
  EXPECT_EQ(full.storeReviewUrl, "https://store.example/review");
  EXPECT_EQ(full.socialConsumerKey, "K");
  EXPECT_EQ(full.socialConsumerSecret, "S");
  EXPECT_TRUE(full.socialLoggedIn);
  EXPECT_FALSE(full.socialLogInSucceeds);
  EXPECT_TRUE(full.socialComposerCancels);

  for (const char* text : {"", "not json", "[1]", R"({"storeReviewUrl":5,"social":{"loggedIn":"yes","consumerKey":3}})",
                           R"({"social":[]})"}) {
    const auto s = parseSettings(text);
    EXPECT_EQ(s.storeReviewUrl, "") << text;
    EXPECT_EQ(s.socialConsumerKey, "") << text;
    EXPECT_FALSE(s.socialLoggedIn) << text;
    EXPECT_TRUE(s.socialLogInSucceeds) << text;
  }
}

// The path is the config folder from XDG_CONFIG_HOME plus "tala/settings.json"; an environment
// variable overrides its own field only, and the file's other values stay.
TEST(DesktopSettingsTest, FileInTheConfigFolderThenTheEnvironment) {
  files_test::TempDir dir;
  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = oldConfig ? oldConfig : "";
  // Cutting the slash makes the folder plus "/tala/settings.json" equal dir.path() plus
  // "tala/settings.json".
  const std::string folder = dir.path().substr(0, dir.path().size() - 1);  // without its last "/"
  setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  dir.write("tala/settings.json", R"({"storeReviewUrl":"https://file.example","social":{"consumerKey":"fromfile"}})");
  EXPECT_EQ(desktopsettings::settingsPath(), dir.path() + "tala/settings.json");
  EXPECT_EQ(desktopsettings::loadSettings().storeReviewUrl, "https://file.example");
  setenv("TALA_SOCIAL_CONSUMER_KEY", "fromenv", 1);
  const auto s = desktopsettings::loadSettings();
  EXPECT_EQ(s.socialConsumerKey, "fromenv");
  EXPECT_EQ(s.storeReviewUrl, "https://file.example");
  unsetenv("TALA_SOCIAL_CONSUMER_KEY");
  // Puts the variable back as it was, or removes it, so later tests see the caller's environment.
  if (oldConfig) {
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
}

}  // namespace
