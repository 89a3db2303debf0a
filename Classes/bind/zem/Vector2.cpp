/*
 * Binds zem::Vector2 as "Zem.Vector2". The x and y fields are open to scripts, and a constructor
 * builds it from two floats or a cocos2d::Vec2. Loose, strict and plain zero and equality tests,
 * compound and plain arithmetic, and length, angle, rotation, projection and reflection helpers
 * complete it.
 */
#include <cstddef>

#include "bind/Registrar.h"
#include "bind/zem/Namespace.h"
#include "zem/Vector2.h"

namespace bind::zem {

void registerVector2(talavm::VMCore& vm) {
  using ::zem::Vector2;
  StructType<"Zem.Vector2", Vector2> t(vm);
  // offsetof gives each float's byte offset inside the struct, so scripts read and write x and y
  // in place.
  t.field("x", offsetof(Vector2, x));
  t.field("y", offsetof(Vector2, y));
  t.constructor<"void this(float,float)", float, float>();
  t.constructor<"void this(const ref Cocos2d.Vec2)", const cocos2d::Vec2&>();
  t.method<"void set(float,float)", &Vector2::set>();
  // The one-argument lambda compiles only if the C++ equalsLoose gives its tolerance a default
  // value, and the script form without a tolerance uses that default. The two-argument form binds
  // the member directly. isZeroLoose and reflect follow the same pattern.
  t.method<"bool equalsLoose(const ref Zem.Vector2)const", [](const Vector2& a, const Vector2& b) { return a.equalsLoose(b); }>();
  t.method<"bool equalsLoose(const ref Zem.Vector2,float)const", &Vector2::equalsLoose>();
  t.method<"bool isZeroLoose()const", [](const Vector2& v) { return v.isZeroLoose(); }>();
  t.method<"bool isZeroLoose(float)const", &Vector2::isZeroLoose>();
  t.method<"bool isZeroStrict()const", &Vector2::isZeroStrict>();
  t.method<"bool isZero()const", &Vector2::isZero>();
  // Compound assignment changes the receiver through a lambda over +=, -=, *= and /=. Vector
  // operands cover all four, and float operands cover only * and /.
  t.method<"void opAddAssign(const ref Zem.Vector2)", [](Vector2& a, const Vector2& b) { a += b; }>();
  t.method<"void opSubAssign(const ref Zem.Vector2)", [](Vector2& a, const Vector2& b) { a -= b; }>();
  t.method<"void opMulAssign(const ref Zem.Vector2)", [](Vector2& a, const Vector2& b) { a *= b; }>();
  t.method<"void opDivAssign(const ref Zem.Vector2)", [](Vector2& a, const Vector2& b) { a /= b; }>();
  t.method<"void opMulAssign(float)", [](Vector2& a, float s) { a *= s; }>();
  t.method<"void opDivAssign(float)", [](Vector2& a, float s) { a /= s; }>();
  // Each result is passed through Vector2(...), so the script receives the declared Zem.Vector2
  // whatever type the C++ operator yields.
  t.method<"const Zem.Vector2 opAdd(const ref Zem.Vector2)const", [](const Vector2& a, const Vector2& b) { return Vector2(a + b); }>();
  t.method<"const Zem.Vector2 opSub(const ref Zem.Vector2)const", [](const Vector2& a, const Vector2& b) { return Vector2(a - b); }>();
  t.method<"const Zem.Vector2 opMul(float)const", [](const Vector2& a, float s) { return Vector2(a * s); }>();
  t.method<"const Zem.Vector2 opDiv(float)const", [](const Vector2& a, float s) { return Vector2(a / s); }>();
  // length and squareLength are separate entries, so scripts can compare lengths without the
  // square root.
  t.method<"float length()const", &Vector2::length>();
  t.method<"float squareLength()const", &Vector2::squareLength>();
  t.method<"float distance(const ref Zem.Vector2)const", &Vector2::distance>();
  // setLength, unitAssign and permittedUnitAssign change the vector in place and still return a
  // float to the script.
  t.method<"float setLength(float)", &Vector2::setLength>();
  t.method<"float unitAssign()", &Vector2::unitAssign>();
  t.method<"float permittedUnitAssign()", &Vector2::permittedUnitAssign>();
  t.method<"const Zem.Vector2 unit()const", &Vector2::unit>();
  t.method<"float dot(const ref Zem.Vector2)const", &Vector2::dot>();
  t.method<"float angle(const ref Zem.Vector2)const", &Vector2::angle>();
  t.method<"float signedAngle(const ref Zem.Vector2)const", &Vector2::signedAngle>();
  t.method<"bool isFace(const ref Zem.Vector2)const", &Vector2::isFace>();
  // Rotation is in degrees or radians and changes the receiver.
  t.method<"void rotateDeg(float)", &Vector2::rotateDeg>();
  t.method<"void rotateRad(float)", &Vector2::rotateRad>();
  // getProjected is const and returns a new vector, while project overwrites the receiver with its
  // projection.
  t.method<"const Zem.Vector2 getProjected(const ref Zem.Vector2)const", &Vector2::getProjected>();
  t.method<"void project(const ref Zem.Vector2)", &Vector2::project>();
  t.method<"void reflect(const ref Zem.Vector2)", [](Vector2& v, const Vector2& n) { v.reflect(n); }>();
  t.method<"void reflect(const ref Zem.Vector2,float)", &Vector2::reflect>();
  t.method<"const Zem.Vector2 getMidpoint(const ref Zem.Vector2)const", &Vector2::getMidpoint>();
}

}  // namespace bind::zem
