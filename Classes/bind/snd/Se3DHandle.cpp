/*
 * Binds "Snd.Se3DHandle" to snd::Se3DHandle by raw pointer: play control with isPlaying and
 * isPaused queries, plus a 2D position, and script-owned instances through New and Delete.
 */
#include "bind/Registrar.h"
#include "bind/snd/Namespace.h"
#include "snd/Se3DHandle.h"

namespace bind::snd {

void registerSe3DHandle(talavm::VMCore& vm) {
  using ::snd::Se3DHandle;
  RawptrType<"Snd.Se3DHandle", Se3DHandle> t(vm);
  t.method<"void play(string,bool)", &Se3DHandle::play>();
  t.method<"void stop()", &Se3DHandle::stop>();
  t.method<"bool isPlaying()const", &Se3DHandle::isPlaying>();
  t.method<"void pause()", &Se3DHandle::pause>();
  t.method<"void resume()", &Se3DHandle::resume>();
  t.method<"bool isPaused()const", &Se3DHandle::isPaused>();
  // The position goes in as a const reference to a cocos2d::Vec2, and position() returns a copy as
  // const Cocos2d.Vec2.
  t.method<"void setPosition(const ref Cocos2d.Vec2)", &Se3DHandle::setPosition>();
  t.method<"const Cocos2d.Vec2 position()const", &Se3DHandle::position>();
  // Every handle from New must be passed to Delete once, since Delete frees it with delete.
  t.function<"Snd.Se3DHandle New()", [] { return new Se3DHandle(); }>();
  t.function<"void Delete(Snd.Se3DHandle)", [](Se3DHandle* h) { delete h; }>();
}

}  // namespace bind::snd
