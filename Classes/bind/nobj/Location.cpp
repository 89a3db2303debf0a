/*
 * Binds a position holder to scripts as "NObj.Location", with current and previous position, a
 * center offset and center position queries, all as "Zem.Vector2".
 */
#include "nobj/Location.h"

#include "bind/Registrar.h"
#include "bind/nobj/Namespace.h"

namespace bind::nobj {

void registerLocation(talavm::VMCore& vm) {
  using ::nobj::Location;
  using ::zem::Vector2;
  RawptrType<"NObj.Location", Location> t(vm);
  t.method<"const Zem.Vector2 pos()const", &Location::pos>();
  t.method<"const Zem.Vector2 prevPos()const", &Location::prevPos>();
  t.method<"void setPos(const ref Zem.Vector2)", &Location::setPos>();
  // The previous position is read separately from the current one, and this binding exposes
  // updatePrevPos as its own method for refreshing it.
  t.method<"void updatePrevPos()", &Location::updatePrevPos>();
  t.method<"const Zem.Vector2 centerPos()const", &Location::centerPos>();
  t.method<"const Zem.Vector2 prevCenterPos()const", &Location::prevCenterPos>();
  t.method<"const Zem.Vector2 toCenter()const", &Location::toCenter>();
  t.method<"void setToCenter(const ref Zem.Vector2)", &Location::setToCenter>();
  // The two New overloads share one static name and differ by a second Vector2, so overload<>
  // names each full signature.
  t.function<"NObj.Location New(const ref Zem.Vector2)", overload<Location*(const Vector2&)>(&Location::New)>();
  t.function<"NObj.Location New(const ref Zem.Vector2,const ref Zem.Vector2)",
             overload<Location*(const Vector2&, const Vector2&)>(&Location::New)>();
  t.function<"void Delete(NObj.Location)", &Location::Delete>();
}

}  // namespace bind::nobj
