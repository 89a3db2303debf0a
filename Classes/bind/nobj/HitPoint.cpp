/*
 * Binds hit points to scripts as "NObj.HitPoint": values are read back as "Util.Decimal" and
 * changed by either an int or a Decimal. No New or Delete is bound, so scripts get instances from
 * other bindings such as the "NObj.SChara" hitPoint method.
 */
#include "nobj/HitPoint.h"

#include "bind/Registrar.h"
#include "bind/nobj/Namespace.h"

namespace bind::nobj {

void registerHitPoint(talavm::VMCore& vm) {
  using ::nobj::HitPoint;
  using ::util::Decimal;
  RawptrType<"NObj.HitPoint", HitPoint> t(vm);
  t.method<"void reset(int)", &HitPoint::reset>();
  t.method<"bool isDead()const", &HitPoint::isDead>();
  t.method<"bool isFull()const", &HitPoint::isFull>();
  t.method<"bool isInfinite()const", &HitPoint::isInfinite>();
  t.method<"Util.Decimal get()const", &HitPoint::get>();
  t.method<"Util.Decimal getPrev()const", &HitPoint::getPrev>();
  t.method<"Util.Decimal getMax()const", &HitPoint::getMax>();
  t.method<"float rate()const", &HitPoint::rate>();
  // dec, inc and set each come in an int32 form and a Decimal form; overload<> picks by parameter
  // type, and the script tells them apart by int versus a const reference to Util.Decimal.
  t.method<"void dec(int)", overload<void(std::int32_t)>(&HitPoint::dec)>();
  t.method<"void inc(int)", overload<void(std::int32_t)>(&HitPoint::inc)>();
  t.method<"void set(int)", overload<void(std::int32_t)>(&HitPoint::set)>();
  t.method<"void dec(const ref Util.Decimal)", overload<void(const Decimal&)>(&HitPoint::dec)>();
  t.method<"void inc(const ref Util.Decimal)", overload<void(const Decimal&)>(&HitPoint::inc)>();
  t.method<"void set(const ref Util.Decimal)", overload<void(const Decimal&)>(&HitPoint::set)>();
  t.method<"void toMax()", &HitPoint::toMax>();
  // The minimum limit and the hang-on border are read as Decimal but set only from int, and each
  // has its own reset method.
  t.method<"Util.Decimal minLimit()const", &HitPoint::minLimit>();
  t.method<"void setMinLimit(int)", &HitPoint::setMinLimit>();
  t.method<"void resetMinLimit()", &HitPoint::resetMinLimit>();
  t.method<"Util.Decimal hangOnBorder()const", &HitPoint::hangOnBorder>();
  t.method<"void setHangOnBorder(int)", &HitPoint::setHangOnBorder>();
  t.method<"void resetHangOnBorder()", &HitPoint::resetHangOnBorder>();
}

}  // namespace bind::nobj
