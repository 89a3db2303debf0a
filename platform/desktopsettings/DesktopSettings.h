#pragma once

#include <string>
#include <string_view>

// The user's settings of the desktop's platform stand-ins, from "tala/settings.json" in the user's
// config folder ($XDG_CONFIG_HOME, else ~/.config), then from the environment.
namespace desktopsettings {

struct Settings {
  std::string storeReviewUrl;        // the store's write-review page; none: nothing opens
  std::string socialConsumerKey;     // the application's credentials at the social network
  std::string socialConsumerSecret;
  bool socialLoggedIn = false;       // a user is logged in at start
  bool socialLogInSucceeds = true;   // what a log-in answers (with credentials)
  bool socialComposerCancels = false;
};

// The settings in a JSON text:
//   {"storeReviewUrl": "...", "social": {"consumerKey": "...", "consumerSecret": "...",
//    "loggedIn": false, "logInSucceeds": true, "composerCancels": false}}
// Missing keys keep their defaults; values of the wrong type are ignored; text that is not JSON gives
// the defaults.
Settings parseSettings(std::string_view text);

// The settings file's path.
std::string settingsPath();

// The file's settings (defaults when it is missing), then TALA_STORE_REVIEW_URL,
// TALA_SOCIAL_CONSUMER_KEY and TALA_SOCIAL_CONSUMER_SECRET from the environment when set.
Settings loadSettings();

}  // namespace desktopsettings
