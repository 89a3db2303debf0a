/*
 * Binds "Snd.Se3DListener" to snd::Se3DListener by raw pointer; scripts can only set its position,
 * and they create and free it through New and Delete.
 */
#include "bind/Registrar.h"
#include "bind/snd/Namespace.h"
#include "snd/Se3DListener.h"

namespace bind::snd {

void registerSe3DListener(talavm::VMCore& vm) {
  using ::snd::Se3DListener;
  RawptrType<"Snd.Se3DListener", Se3DListener> t(vm);
  t.method<"void setPosition(const ref Cocos2d.Vec2)", &Se3DListener::setPosition>();
  // New and Delete pair new with delete, so each instance is freed once, by Delete.
  t.function<"Snd.Se3DListener New()", [] { return new Se3DListener(); }>();
  t.function<"void Delete(Snd.Se3DListener)", [](Se3DListener* l) { delete l; }>();
}

}  // namespace bind::snd
