#pragma once

#include <string>

namespace sdkbox {

// What the play plugin tells the program. Calls come on the main thread, during a frame.
class SdkboxPlayListener {
public:
  virtual ~SdkboxPlayListener() = default;
  // A sign-in completed (true) or the player signed out (false).
  virtual void onConnectionStatusChanged(bool connected) = 0;
  // An unlock request for a configured name reached the service; false when it was earned before.
  virtual void onAchievementUnlocked(const std::string& name, bool newlyUnlocked) = 0;
};

// The desktop play service: achievements named in "sdkbox_config.json", a player who signs in on
// request, and the unlocked achievements kept in "SdkboxPlayUnlocked.txt" in the writable folder
// (one service identifier a line).
class SdkboxPlay {
public:
  // Reads the configuration and the unlocked achievements; the player starts signed out.
  static void init();
  // The one listener (null for none); the plugin does not own it.
  static void setListener(SdkboxPlayListener* listener);
  // Drops the listener, so that a sign-in still under way reaches nobody.
  static void removeListener();
  static bool isConnected();
  // Starts a sign-in and returns at once; it completes on the second scheduler tick after (the
  // first arms the timer), on the main thread.
  static void signin();
  static void signout();
  // Logs each configured achievement and whether it is unlocked.
  static void showAchievements();
  // Reports the achievement configured under `name`; unknown names and requests while signed out
  // are only logged.
  static void unlockAchievement(const std::string& name);
};

}  // namespace sdkbox
