/*
 * Binds the play-service handle to scripts as "Sbw.SBPlayHandle", with sign-in state and actions,
 * achievement display, unlocking by string id, and static New and Delete.
 */
#include "sbw/SBPlayHandle.h"

#include "bind/Registrar.h"
#include "bind/sbw/Namespace.h"

namespace bind::sbw {

void registerSBPlayHandle(talavm::VMCore& vm) {
  using ::sbw::SBPlayHandle;
  RawptrType<"Sbw.SBPlayHandle", SBPlayHandle> t(vm);
  t.method<"bool isSignedIn()const", &SBPlayHandle::isSignedIn>();
  t.method<"void promptSignIn()", &SBPlayHandle::promptSignIn>();
  t.method<"void signIn()", &SBPlayHandle::signIn>();
  t.method<"void signOut()", &SBPlayHandle::signOut>();
  t.method<"void showAchievements()", &SBPlayHandle::showAchievements>();
  // unlockAchievement passes the script string straight to the native; this binding does no lookup
  // or validation of it.
  t.method<"void unlockAchievement(string)", &SBPlayHandle::unlockAchievement>();
  t.function<"Sbw.SBPlayHandle New()", &SBPlayHandle::New>();
  t.function<"void Delete(Sbw.SBPlayHandle)", &SBPlayHandle::Delete>();
}

}  // namespace bind::sbw
