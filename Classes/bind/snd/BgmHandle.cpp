/*
 * Binds the script type "Snd.BgmHandle" to snd::BgmHandle, held by raw pointer. Each method line
 * pairs a script signature with the C++ member it calls: play, stop, pause and resume, a fade
 * switch, and volume and speed with their getters. New and Delete let scripts create and free
 * their own handles.
 */
#include "bind/Registrar.h"
#include "bind/snd/Namespace.h"
#include "snd/BgmHandle.h"

namespace bind::snd {

void registerBgmHandle(talavm::VMCore& vm) {
  using ::snd::BgmHandle;
  RawptrType<"Snd.BgmHandle", BgmHandle> t(vm);
  t.method<"void play(string,bool)", &BgmHandle::play>();
  t.method<"void stop()", &BgmHandle::stop>();
  t.method<"bool isPlaying()const", &BgmHandle::isPlaying>();
  t.method<"void pause()", &BgmHandle::pause>();
  t.method<"void resume()", &BgmHandle::resume>();
  t.method<"void fade(bool)", &BgmHandle::fade>();
  t.method<"void setVolume(float)", &BgmHandle::setVolume>();
  t.method<"float getVolume()const", &BgmHandle::getVolume>();
  t.method<"void setSpeed(float)", &BgmHandle::setSpeed>();
  t.method<"float getSpeed()const", &BgmHandle::getSpeed>();
  // New allocates with new, so each handle it returns must reach Delete exactly once; Delete of
  // null does nothing because delete on null is a no-op.
  t.function<"Snd.BgmHandle New()", [] { return new BgmHandle(); }>();
  t.function<"void Delete(Snd.BgmHandle)", [](BgmHandle* h) { delete h; }>();
}

}  // namespace bind::snd
