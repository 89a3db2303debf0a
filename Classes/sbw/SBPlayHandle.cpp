/*
 * Wraps the play plugin's static calls for sign-in, sign-out, achievements and the sign-in alert.
 * A handle holds no state, so every handle answers the same.
 */
#include "sbw/SBPlayHandle.h"

#include <string>

#include "msg/MessageTable.h"
#include "sbw/ShowAlert.h"
#include "sdkbox/SdkboxPlay.h"

namespace sbw {

bool SBPlayHandle::isSignedIn() const {
  return sdkbox::SdkboxPlay::isConnected();
}

void SBPlayHandle::promptSignIn() {
  if (isSignedIn()) return;
  const msg::MessageTable* table = msg::MessageTable::getInstance();
  // Without a message table the alert shows an empty title and message.
  const std::string title = table ? table->getString("Achievement_AlertTitle") : std::string();
  const std::string message = table ? table->getString("Achievement_AlertMessage") : std::string();
  showAlert(title.c_str(), message.c_str());
}

void SBPlayHandle::signIn() {
  // Sign-in and sign-out are asked for only when they would change the state.
  if (!isSignedIn()) sdkbox::SdkboxPlay::signin();
}

void SBPlayHandle::signOut() {
  if (isSignedIn()) sdkbox::SdkboxPlay::signout();
}

void SBPlayHandle::showAchievements() {
  sdkbox::SdkboxPlay::showAchievements();
}

void SBPlayHandle::unlockAchievement(const char* name) {
  // A null name is passed as an empty string.
  sdkbox::SdkboxPlay::unlockAchievement(name ? name : "");
}

SBPlayHandle* SBPlayHandle::New() {
  return new SBPlayHandle();
}

void SBPlayHandle::Delete(SBPlayHandle* handle) {
  delete handle;
}

}  // namespace sbw
