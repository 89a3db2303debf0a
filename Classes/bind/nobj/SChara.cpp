/*
 * Binds the character to scripts as "NObj.SChara", taking its members from the CharaBase base
 * class, and gives access to its state changer, script runner and hit points.
 */
#include "nobj/SChara.h"

#include "bind/Registrar.h"
#include "bind/nobj/Namespace.h"
#include "bind/nobj/ObjectArgument.h"

namespace bind::nobj {

void registerSChara(talavm::VMCore& vm) {
  using ::nobj::CharaBase;
  using ::nobj::HitPoint;
  using ::nobj::SChara;
  RawptrType<"NObj.SChara", SChara> t(vm);
  t.method<"void dead()", &CharaBase::dead>();
  t.method<"bool isDead()const", &CharaBase::isDead>();
  // setCustom goes through setObject, so a false return from the native reports "Not a script
  // object" under "NObj.SChara".
  t.method<"void setCustom(object)",
           &setObject<"NObj.SChara", "void setCustom(object)", SChara, &CharaBase::setCustom>>();
  t.method<"object custom()const", &CharaBase::custom>();
  t.method<"NObj.StateChanger stateChanger()", &CharaBase::stateChanger>();
  t.method<"NObj.Script script()", &CharaBase::script>();
  // hitPoint is bound twice: the non-const form returns a mutable handle and the const form a
  // const one, each picked by overload<>.
  t.method<"NObj.HitPoint hitPoint()", overload<HitPoint*()>(&CharaBase::hitPoint)>();
  t.method<"const NObj.HitPoint hitPoint()const", overload<const HitPoint*() const>(&CharaBase::hitPoint)>();
  t.function<"void Delete(NObj.SChara)", &SChara::Delete>();
  t.function<"NObj.SChara New()", &SChara::New>();
}

}  // namespace bind::nobj
