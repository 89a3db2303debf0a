/*
 * Triangle rises linearly to 1 at t = 0.5, e.g. Triangle(0.25) = 0.5; LinearRatioClamp clamps into
 * 0 to 1.
 */
#include "zem/InterpUtil.h"

#include "zem/Math.h"

namespace zem {

float InterpUtil::Triangle(float t) { return 1.0f - Math::Abs(2.0f * t - 1.0f); }

float InterpUtil::LinearRatioClamp(float a, float b, float x) {
  return Math::Clamp(LinearRatio(a, b, x), 0.0f, 1.0f);
}

}  // namespace zem
