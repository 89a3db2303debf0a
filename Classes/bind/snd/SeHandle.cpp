/*
 * Binds "Snd.SeHandle" to snd::SeHandle by raw pointer: play control, isPlaying and isPaused
 * queries, and a volume setter with no getter. New and Delete give scripts their own instances.
 */
#include "bind/Registrar.h"
#include "bind/snd/Namespace.h"
#include "snd/SeHandle.h"

namespace bind::snd {

void registerSeHandle(talavm::VMCore& vm) {
  using ::snd::SeHandle;
  RawptrType<"Snd.SeHandle", SeHandle> t(vm);
  t.method<"void play(string,bool)", &SeHandle::play>();
  t.method<"void stop()", &SeHandle::stop>();
  t.method<"bool isPlaying()const", &SeHandle::isPlaying>();
  t.method<"void pause()", &SeHandle::pause>();
  t.method<"void resume()", &SeHandle::resume>();
  t.method<"bool isPaused()const", &SeHandle::isPaused>();
  t.method<"void setVolume(float)", &SeHandle::setVolume>();
  // Delete frees with delete, so it takes only handles that New returned, and each only once.
  t.function<"Snd.SeHandle New()", [] { return new SeHandle(); }>();
  t.function<"void Delete(Snd.SeHandle)", [](SeHandle* h) { delete h; }>();
}

}  // namespace bind::snd
