/*
 * Exposes b2dw::Manager to scripts as the raw-pointer type "B2dw.Manager". It covers stepping,
 * debug draw, pause, group indices and gravity, plus static New and Delete.
 */
#include "b2dw/Manager.h"
#include "bind/Registrar.h"
#include "bind/b2dw/Namespace.h"

namespace bind::b2dw {

void registerManager(talavm::VMCore& vm) {
  using ::b2dw::Manager;
  RawptrType<"B2dw.Manager", Manager> t(vm);
  t.method<"void step()", &Manager::step>();
  t.method<"void reflectNode()", &Manager::reflectNode>();
  t.method<"void setEnableDebugDraw(bool)", &Manager::setEnableDebugDraw>();
  // setPause is overloaded, so overload<> names the bool-only member here and the (std::int32_t,
  // bool) member on the next line for the script's (int, bool) form.
  t.method<"void setPause(bool)", overload<void(bool)>(&Manager::setPause)>();
  t.method<"void setPause(int,bool)", overload<void(std::int32_t, bool)>(&Manager::setPause)>();
  t.method<"int uniqueGroupIndex(bool)", &Manager::uniqueGroupIndex>();
  t.method<"void setGravity(const ref Zem.Vector2)", &Manager::setGravity>();
  t.method<"Zem.Vector2 gravity()const", &Manager::gravity>();
  t.function<"B2dw.Manager New()", &Manager::New>();
  t.function<"void Delete(B2dw.Manager)", &Manager::Delete>();
}

}  // namespace bind::b2dw
