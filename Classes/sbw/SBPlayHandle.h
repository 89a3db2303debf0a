#pragma once

namespace sbw {

// The program's side of the play service: thin calls into the play plugin, no state. Scripts make
// their own ("Sbw.SBPlayHandle"); the save manager holds one to report achievements.
class SBPlayHandle {
public:
  virtual ~SBPlayHandle() = default;

  bool isSignedIn() const;
  // While signed out, asks the player (an alert) to sign in through the system; never signs in.
  void promptSignIn();
  void signIn();
  void signOut();
  void showAchievements();
  // The answer is not awaited.
  void unlockAchievement(const char* name);

  static SBPlayHandle* New();
  static void Delete(SBPlayHandle* handle);
};

}  // namespace sbw
