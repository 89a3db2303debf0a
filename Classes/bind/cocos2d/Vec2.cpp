/*
 * Maps cocos2d::Vec2 into the script value type "Cocos2d.Vec2", with x and y by offset, three
 * constructors, operator methods and the static Angle. Plain operators bind the engine operators
 * directly. Compound forms run through lambdas that apply the operator in place and return
 * nothing.
 */
#include <cstddef>

#include "bind/Registrar.h"
#include "bind/cocos2d/Namespace.h"
#include "math/Vec2.h"

namespace bind::cocos2d {

void registerVec2(talavm::VMCore& vm) {
  using ::cocos2d::Vec2;
  StructType<"Cocos2d.Vec2", Vec2> t(vm);
  t.field("x", offsetof(Vec2, x));
  t.field("y", offsetof(Vec2, y));
  t.constructor<"void this(float,float)", float, float>();
  // Builds the vector from the first point to the second: from (1, 2) to (4, 6) gives (3, 4).
  t.constructor<"void this(const ref Cocos2d.Vec2,const ref Cocos2d.Vec2)", const Vec2&, const Vec2&>();
  t.constructor<"void this(const ref Cocos2d.Vec2)", const Vec2&>();
  t.method<"const Cocos2d.Vec2 opAdd(const ref Cocos2d.Vec2)const", &Vec2::operator+>();
  t.method<"void opAddAssign(const ref Cocos2d.Vec2)", [](Vec2& a, const Vec2& b) { a += b; }>();
  // operator- is both subtraction and negation, so overload<> picks by signature here and for
  // opNegative.
  t.method<"const Cocos2d.Vec2 opSub(const ref Cocos2d.Vec2)const", overload<Vec2(const Vec2&) const>(&Vec2::operator-)>();
  t.method<"void opSubAssign(const ref Cocos2d.Vec2)", [](Vec2& a, const Vec2& b) { a -= b; }>();
  t.method<"const Cocos2d.Vec2 opMul(float)const", &Vec2::operator*>();
  t.method<"void opMulAssign(float)", [](Vec2& a, float s) { a *= s; }>();
  t.method<"const Cocos2d.Vec2 opDiv(float)const", &Vec2::operator/>();
  t.method<"const Cocos2d.Vec2 opNegative()const", overload<Vec2() const>(&Vec2::operator-)>();
  t.method<"float distance(const ref Cocos2d.Vec2)const", &Vec2::distance>();
  t.method<"float length()const", &Vec2::length>();
  t.method<"void normalize()", &Vec2::normalize>();
  t.method<"Cocos2d.Vec2 getNormalized()const", &Vec2::getNormalized>();
  t.method<"void set(float,float)", overload<void(float, float)>(&Vec2::set)>();
  // Vec2::angle is static, so it is registered as a function; it gives the angle between the two
  // vectors in radians.
  t.function<"float Angle(const ref Cocos2d.Vec2,const ref Cocos2d.Vec2)", &Vec2::angle>();
}

}  // namespace bind::cocos2d
