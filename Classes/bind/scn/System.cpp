/*
 * Binds the scene system to scripts as "Scn.System", handing out the root layer and the sound,
 * save, wipe and random managers, plus frame-rate, background and platform queries.
 */
#include "2d/CCLayer.h"
#include "bind/Registrar.h"
#include "bind/scn/Namespace.h"
#include "scn/System.h"

namespace bind::scn {

void registerSystem(talavm::VMCore& vm) {
  using ::scn::System;
  RawptrType<"Scn.System", System> t(vm);
  t.method<"bool resetLanguage(Save.LangKind)", &System::resetLanguage>();
  t.method<"Cocos2d.Layer root()", &System::root>();
  t.method<"Snd.Manager snd()", &System::snd>();
  // save is declared twice to scripts, once returning a mutable manager and once a const one; both
  // forms bind the same native pointer.
  t.method<"Save.Manager save()", &System::save>();
  t.method<"const Save.Manager save()const", &System::save>();
  t.method<"Wipe.Manager wipe()", &System::wipe>();
  t.method<"Zem.Util.Random random()", &System::random>();
  t.method<"float frameRate()const", &System::frameRate>();
  t.method<"bool isBackground()const", &System::isBackground>();
  t.method<"bool isAndroid()const", &System::isAndroid>();
  t.method<"float iPhoneXOffset()const", &System::iPhoneXOffset>();
}

}  // namespace bind::scn
