/*
 * Thin float wrappers over <cmath>. The degree variants convert with the DEG_TO_RAD and RAD_TO_DEG
 * literals before or after the call.
 */
#include "zem/Math.h"

#include <cmath>

namespace zem {

float Math::SinRad(float x) { return std::sin(x); }
float Math::CosRad(float x) { return std::cos(x); }
float Math::TanRad(float x) { return std::tan(x); }
float Math::SinDeg(float x) { return std::sin(x * DEG_TO_RAD); }
float Math::CosDeg(float x) { return std::cos(x * DEG_TO_RAD); }
float Math::TanDeg(float x) { return std::tan(x * DEG_TO_RAD); }
float Math::ArcSinRad(float x) { return std::asin(x); }
float Math::ArcCosRad(float x) { return std::acos(x); }
float Math::ArcTanRad(float x) { return std::atan(x); }
float Math::ArcSinDeg(float x) { return std::asin(x) * RAD_TO_DEG; }
float Math::ArcCosDeg(float x) { return std::acos(x) * RAD_TO_DEG; }
float Math::ArcTanDeg(float x) { return std::atan(x) * RAD_TO_DEG; }
float Math::ArcTan2Rad(float y, float x) { return std::atan2(y, x); }
float Math::ArcTan2Deg(float y, float x) { return std::atan2(y, x) * RAD_TO_DEG; }
float Math::Floor(float x) { return std::floor(x); }
float Math::Ceil(float x) { return std::ceil(x); }
float Math::Sqrt(float x) { return std::sqrt(x); }

// A negative value is mirrored: value -1 with length 4 gives 4 - fmod(1, 4) = 3, and value -4
// gives 4 - 0 = 4, which is why length itself can come back.
float Math::Repeat(float value, float length) {
  if (length > 0.0f) return value >= 0.0f ? std::fmod(value, length) : length - std::fmod(-value, length);
  // The roles swap for a negative length: value 1 with length -4 gives -4 - fmod(-1, -4) = -4 + 1
  // = -3.
  if (length < 0.0f) return value < 0.0f ? std::fmod(value, length) : length - std::fmod(-value, length);
  return 0.0f;
}

}  // namespace zem
