/*
 * Maps cocos2d::Vec3 into the script value type "Cocos2d.Vec3" with the same member set as Vec2.
 * The differences are no Angle function and three-float forms of the constructor and set.
 */
#include <cstddef>

#include "bind/Registrar.h"
#include "bind/cocos2d/Namespace.h"
#include "math/Vec3.h"

namespace bind::cocos2d {

// The third component has no script field: scripts set it through the constructor, set and the
// arithmetic, and it travels whole with the vector.
void registerVec3(talavm::VMCore& vm) {
  using ::cocos2d::Vec3;
  StructType<"Cocos2d.Vec3", Vec3> t(vm);
  t.field("x", offsetof(Vec3, x));
  t.field("y", offsetof(Vec3, y));
  t.constructor<"void this(float,float,float)", float, float, float>();
  // Builds the vector from the first point to the second: from (1, 2, 3) to (4, 6, 3) gives (3, 4,
  // 0).
  t.constructor<"void this(const ref Cocos2d.Vec3,const ref Cocos2d.Vec3)", const Vec3&, const Vec3&>();
  t.constructor<"void this(const ref Cocos2d.Vec3)", const Vec3&>();
  t.method<"const Cocos2d.Vec3 opAdd(const ref Cocos2d.Vec3)const", &Vec3::operator+>();
  // The lambda applies += in place and discards the reference the engine operator returns,
  // matching the void script declaration; the other compound forms do the same.
  t.method<"void opAddAssign(const ref Cocos2d.Vec3)", [](Vec3& a, const Vec3& b) { a += b; }>();
  t.method<"const Cocos2d.Vec3 opSub(const ref Cocos2d.Vec3)const", overload<Vec3(const Vec3&) const>(&Vec3::operator-)>();
  t.method<"void opSubAssign(const ref Cocos2d.Vec3)", [](Vec3& a, const Vec3& b) { a -= b; }>();
  t.method<"const Cocos2d.Vec3 opMul(float)const", &Vec3::operator*>();
  t.method<"void opMulAssign(float)", [](Vec3& a, float s) { a *= s; }>();
  t.method<"const Cocos2d.Vec3 opDiv(float)const", &Vec3::operator/>();
  // Negation and subtraction share operator-, so the no-argument const signature selects negation.
  t.method<"const Cocos2d.Vec3 opNegative()const", overload<Vec3() const>(&Vec3::operator-)>();
  t.method<"float distance(const ref Cocos2d.Vec3)const", &Vec3::distance>();
  t.method<"float length()const", &Vec3::length>();
  // normalize rescales the vector itself to unit length; getNormalized leaves it unchanged and
  // returns a unit copy.
  t.method<"void normalize()", &Vec3::normalize>();
  t.method<"Cocos2d.Vec3 getNormalized()const", &Vec3::getNormalized>();
  // Vec3::set has several overloads; overload<> picks the three-float one.
  t.method<"void set(float,float,float)", overload<void(float, float, float)>(&Vec3::set)>();
}

}  // namespace bind::cocos2d
