/*
 * Binds zem::Aabb2 as the value struct "Zem.Aabb2". It has three constructors, edge, corner and
 * size readers, and box operations that come in two forms: one returns a new box and an Assign
 * form changes the receiver. Translation and scaling operators round it out. Its signatures name
 * "Zem.Vector2" and "Zem.Aabb2" by script name.
 */
#include "bind/Registrar.h"
#include "bind/zem/Namespace.h"
#include "zem/Aabb2.h"

namespace bind::zem {

void registerAabb2(talavm::VMCore& vm) {
  using ::zem::Aabb2;
  using ::zem::Vector2;
  StructType<"Zem.Aabb2", Aabb2> t(vm);
  // The constructors take one point, two points, or a point with two floats; the template
  // arguments give the C++ parameter types in that order.
  t.constructor<"void this(const ref Zem.Vector2)", const Vector2&>();
  t.constructor<"void this(const ref Zem.Vector2,const ref Zem.Vector2)", const Vector2&, const Vector2&>();
  t.constructor<"void this(const ref Zem.Vector2,float,float)", const Vector2&, float, float>();
  // min, max, center and the four corner readers each return a fresh const Zem.Vector2 by value.
  t.method<"const Zem.Vector2 min()const", &Aabb2::min>();
  t.method<"const Zem.Vector2 max()const", &Aabb2::max>();
  t.method<"const Zem.Vector2 center()const", &Aabb2::center>();
  t.method<"const Zem.Vector2 posLB()const", &Aabb2::posLB>();
  t.method<"const Zem.Vector2 posRB()const", &Aabb2::posRB>();
  t.method<"const Zem.Vector2 posLT()const", &Aabb2::posLT>();
  t.method<"const Zem.Vector2 posRT()const", &Aabb2::posRT>();
  t.method<"float left()const", &Aabb2::left>();
  t.method<"float right()const", &Aabb2::right>();
  t.method<"float bottom()const", &Aabb2::bottom>();
  t.method<"float top()const", &Aabb2::top>();
  t.method<"float width()const", &Aabb2::width>();
  t.method<"float height()const", &Aabb2::height>();
  t.method<"const Zem.Vector2 size()const", &Aabb2::size>();
  t.method<"const Zem.Vector2 halfSize()const", &Aabb2::halfSize>();
  // merge is overloaded for a point and a box, so overload<> picks each. merge returns a new box,
  // while mergeAssign grows the receiver.
  t.method<"const Zem.Aabb2 merge(const ref Zem.Vector2)const", overload<Aabb2(const Vector2&) const>(&Aabb2::merge)>();
  t.method<"const Zem.Aabb2 merge(const ref Zem.Aabb2)const", overload<Aabb2(const Aabb2&) const>(&Aabb2::merge)>();
  t.method<"void mergeAssign(const ref Zem.Vector2)", overload<void(const Vector2&)>(&Aabb2::mergeAssign)>();
  t.method<"void mergeAssign(const ref Zem.Aabb2)", overload<void(const Aabb2&)>(&Aabb2::mergeAssign)>();
  // intersect and extend are the const, returning forms; intersectAssign and extendAssign change
  // the receiver.
  t.method<"const Zem.Aabb2 intersect(const ref Zem.Aabb2)const", &Aabb2::intersect>();
  t.method<"void intersectAssign(const ref Zem.Aabb2)", &Aabb2::intersectAssign>();
  t.method<"const Zem.Aabb2 extend(float)const", &Aabb2::extend>();
  t.method<"void extendAssign(float)", &Aabb2::extendAssign>();
  t.method<"bool isIntersects(const ref Zem.Aabb2)const", &Aabb2::isIntersects>();
  // isContains has point and box overloads, split apart by overload<> like merge.
  t.method<"bool isContains(const ref Zem.Vector2)const", overload<bool(const Vector2&) const>(&Aabb2::isContains)>();
  t.method<"bool isContains(const ref Zem.Aabb2)const", overload<bool(const Aabb2&) const>(&Aabb2::isContains)>();
  // The operators are wrapped in lambdas that write a + v and so on, so the binding gets whichever
  // C++ operator overload the expression resolves to. Vector and box operands are separate script
  // forms.
  t.method<"const Zem.Aabb2 opAdd(const ref Zem.Vector2)const", [](const Aabb2& a, const Vector2& v) { return a + v; }>();
  t.method<"const Zem.Aabb2 opSub(const ref Zem.Vector2)const", [](const Aabb2& a, const Vector2& v) { return a - v; }>();
  t.method<"const Zem.Aabb2 opAdd(const ref Zem.Aabb2)const", [](const Aabb2& a, const Aabb2& b) { return a + b; }>();
  t.method<"const Zem.Aabb2 opSub(const ref Zem.Aabb2)const", [](const Aabb2& a, const Aabb2& b) { return a - b; }>();
  t.method<"const Zem.Aabb2 opMul(float)", [](const Aabb2& a, float s) { return a * s; }>();
}

}  // namespace bind::zem
