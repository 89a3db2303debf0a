/*
 * Gathers the static functions and constants of zem::Math under the script name "Zem.Math". This
 * covers trigonometry in radians and degrees, sign, absolute value, clamping and rounding helpers,
 * float comparisons with a tolerance argument, and conversion between pixels and meters for
 * floats, cocos2d Vec2 and cocos2d Size.
 */
#include "bind/Registrar.h"
#include "bind/zem/Namespace.h"
#include "zem/Math.h"

namespace bind::zem {

void registerMath(talavm::VMCore& vm) {
  using ::zem::Math;
  using cocos2d::Size;
  using cocos2d::Vec2;
  // Holder binds no C++ type, so every entry is a function.
  Holder<"Zem.Math"> t(vm);
  t.function<"float SinRad(float)", &Math::SinRad>();
  t.function<"float CosRad(float)", &Math::CosRad>();
  t.function<"float TanRad(float)", &Math::TanRad>();
  t.function<"float SinDeg(float)", &Math::SinDeg>();
  t.function<"float CosDeg(float)", &Math::CosDeg>();
  t.function<"float TanDeg(float)", &Math::TanDeg>();
  t.function<"float ArcSinRad(float)", &Math::ArcSinRad>();
  t.function<"float ArcCosRad(float)", &Math::ArcCosRad>();
  t.function<"float ArcSinDeg(float)", &Math::ArcSinDeg>();
  t.function<"float ArcCosDeg(float)", &Math::ArcCosDeg>();
  t.function<"float ArcTan2Rad(float,float)", &Math::ArcTan2Rad>();
  t.function<"float ArcTan2Deg(float,float)", &Math::ArcTan2Deg>();
  t.function<"float ArcTanRad(float)", &Math::ArcTanRad>();
  t.function<"float ArcTanDeg(float)", &Math::ArcTanDeg>();
  // IsZero takes the value and a second float; Equals takes two values and a third float.
  t.function<"bool IsZero(float,float)", &Math::IsZero>();
  t.function<"bool Equals(float,float,float)", &Math::Equals>();
  t.function<"float DegToRad(float)", &Math::DegToRad>();
  t.function<"float RadToDeg(float)", &Math::RadToDeg>();
  // Sign, Abs and Clamp come in the int, uint or float variants their signatures show, each bound
  // to its own C++ function.
  t.function<"int SignS32(int)", &Math::SignS32>();
  t.function<"float SignF32(float)", &Math::SignF32>();
  t.function<"int AbsS32(int)", &Math::AbsS32>();
  t.function<"float AbsF32(float)", &Math::AbsF32>();
  t.function<"float Floor(float)", &Math::Floor>();
  t.function<"float Ceil(float)", &Math::Ceil>();
  t.function<"float Sqrt(float)", &Math::Sqrt>();
  t.function<"int ClampS32(int,int,int)", &Math::ClampS32>();
  t.function<"uint ClampU32(uint,uint,uint)", &Math::ClampU32>();
  t.function<"float ClampF32(float,float,float)", &Math::ClampF32>();
  t.function<"float Repeat(float,float)", &Math::Repeat>();
  // A constant is not a function, so each is wrapped in a capture-free lambda that returns its
  // value; scripts call PI() rather than reading a field.
  t.function<"float PI()", [] { return Math::PI; }>();
  t.function<"float PI_2()", [] { return Math::PI_2; }>();
  t.function<"float PI_4()", [] { return Math::PI_4; }>();
  t.function<"float EPSILON()", [] { return Math::EPSILON; }>();
  t.function<"int S32_MAX()", [] { return Math::S32_MAX; }>();
  // PixToMeter and MeterToPix each have float, Vec2 and Size overloads, and overload<> picks them
  // by exact type. Scripts tell them apart by argument type, and each returns a new value.
  t.function<"float PixToMeter(float)", overload<float(float)>(&Math::PixToMeter)>();
  t.function<"float MeterToPix(float)", overload<float(float)>(&Math::MeterToPix)>();
  t.function<"Cocos2d.Vec2 PixToMeter(const ref Cocos2d.Vec2)", overload<Vec2(const Vec2&)>(&Math::PixToMeter)>();
  t.function<"Cocos2d.Vec2 MeterToPix(const ref Cocos2d.Vec2)", overload<Vec2(const Vec2&)>(&Math::MeterToPix)>();
  t.function<"Cocos2d.Size PixToMeter(const ref Cocos2d.Size)", overload<Size(const Size&)>(&Math::PixToMeter)>();
  t.function<"Cocos2d.Size MeterToPix(const ref Cocos2d.Size)", overload<Size(const Size&)>(&Math::MeterToPix)>();
}

}  // namespace bind::zem
