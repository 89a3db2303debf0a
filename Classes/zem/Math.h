#pragma once

#include <cstdint>
#include <type_traits>

#include "math/CCGeometry.h"
#include "math/Vec2.h"

namespace zem {

// Scalar math in single precision: trigonometry in radians and degrees, tolerant comparisons,
// clamps and the conversion between screen pixels and physics metres. Angles are radians unless a
// name ends in "Deg". Nothing reports errors; IEEE results (infinities, not-a-number) pass through.
class Math {
public:
  static constexpr float PI = 3.14159274f;
  static constexpr float PI_2 = 1.57079637f;
  static constexpr float PI_4 = 0.785398185f;
  static constexpr float EPSILON = 0.0001f;
  static constexpr std::int32_t S32_MAX = 2147483647;
  // Literals, not derived from PI: results depend on these exact bits.
  static constexpr float DEG_TO_RAD = 0.017453292f;
  static constexpr float RAD_TO_DEG = 57.29578f;
  static constexpr float PIXELS_PER_METRE = 70.0f;

  // Equal values give b.
  template <typename T>
  static const T& Min(const T& a, const T& b) {
    return a < b ? a : b;
  }
  template <typename T>
  static const T& Max(const T& a, const T& b) {
    return a > b ? a : b;
  }
  // For integers the negation wraps, so the most negative value comes back unchanged.
  template <typename T>
  static T Abs(const T& v) {
    if constexpr (std::is_integral_v<T>) {
      using U = std::make_unsigned_t<T>;
      return v < 0 ? static_cast<T>(U(0) - static_cast<U>(v)) : v;
    } else {
      return v < 0 ? -v : v;
    }
  }
  template <typename T>
  static T Sign(const T& v) {
    if (v == 0) return T(0);
    return v < 0 ? T(-1) : T(1);
  }
  // The upper bound is tested first; lo <= hi is not checked.
  template <typename T>
  static T Clamp(const T& v, const T& lo, const T& hi) {
    if (v > hi) return hi;
    if (v < lo) return lo;
    return v;
  }

  static float SinRad(float x);
  static float CosRad(float x);
  static float TanRad(float x);
  static float SinDeg(float x);
  static float CosDeg(float x);
  static float TanDeg(float x);
  static float ArcSinRad(float x);
  static float ArcCosRad(float x);
  static float ArcTanRad(float x);
  static float ArcSinDeg(float x);
  static float ArcCosDeg(float x);
  static float ArcTanDeg(float x);
  static float ArcTan2Rad(float y, float x);
  static float ArcTan2Deg(float y, float x);

  // Both bounds strict: a value of exactly eps is not zero.
  static bool IsZero(float value, float eps) { return value < eps && value > -eps; }
  static bool Equals(float a, float b, float eps) {
    float d = a - b;
    return -eps < d && d < eps;
  }

  static float DegToRad(float d) { return d * DEG_TO_RAD; }
  static float RadToDeg(float r) { return r * RAD_TO_DEG; }

  static std::int32_t SignS32(std::int32_t v) { return Sign(v); }
  static float SignF32(float v) { return Sign(v); }
  static std::int32_t AbsS32(std::int32_t v) { return Abs(v); }
  static float AbsF32(float v) { return Abs(v); }
  static float Floor(float x);
  static float Ceil(float x);
  static float Sqrt(float x);
  static std::int32_t ClampS32(std::int32_t v, std::int32_t lo, std::int32_t hi) { return Clamp(v, lo, hi); }
  static std::uint32_t ClampU32(std::uint32_t v, std::uint32_t lo, std::uint32_t hi) { return Clamp(v, lo, hi); }
  static float ClampF32(float v, float lo, float hi) { return Clamp(v, lo, hi); }

  // Wraps value into the span from 0 to length (both ends possible); a negative length mirrors it,
  // any other length (0, not a number) gives 0.
  static float Repeat(float value, float length);

  static float PixToMeter(float pixels) { return pixels / PIXELS_PER_METRE; }
  static float MeterToPix(float metres) { return metres * PIXELS_PER_METRE; }
  static cocos2d::Vec2 PixToMeter(const cocos2d::Vec2& pixels) { return pixels / PIXELS_PER_METRE; }
  static cocos2d::Vec2 MeterToPix(const cocos2d::Vec2& metres) { return metres * PIXELS_PER_METRE; }
  static cocos2d::Size PixToMeter(const cocos2d::Size& pixels) { return pixels / PIXELS_PER_METRE; }
  static cocos2d::Size MeterToPix(const cocos2d::Size& metres) { return metres * PIXELS_PER_METRE; }
};

}  // namespace zem
