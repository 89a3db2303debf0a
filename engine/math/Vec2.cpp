/*
 * Out-of-line Vec2 maths: length, distance, normalisation, angles, rotation and comparisons within
 * a tolerance. Three constants serve it: 2e-37 as zero length for normalize, 1e-37 as an offset
 * for atan2, and 1e-6 as the per-axis tolerance of equals.
 */
#include "math/Vec2.h"

#include <cfloat>
#include <cmath>

namespace cocos2d {

namespace {
// Below this a length is treated as zero by normalize.
constexpr float kTolerance = 2e-37f;
// Keeps atan2 away from (0, 0) for parallel vectors.
constexpr float kFloatSmall = 1.0e-37f;
// Per-axis tolerance of equals.
constexpr float kEpsilon = 0.000001f;
}  // namespace

float Vec2::length() const { return std::sqrt(x * x + y * y); }

float Vec2::distance(const Vec2& v) const { return std::sqrt(distanceSquared(v)); }

void Vec2::normalize() {
  float n = x * x + y * y;
  // A squared length of exactly 1 skips the sqrt and the division.
  if (n == 1.0f) return;
  n = std::sqrt(n);
  if (n < kTolerance) return;
  n = 1.0f / n;
  x *= n;
  y *= n;
}

float Vec2::angle(const Vec2& v1, const Vec2& v2) {
  float dz = v1.x * v2.y - v1.y * v2.x;
  // atan2 of the absolute cross product and the dot gives 0 to pi; for (1, 0) and (0, 1) the cross
  // is 1 and the dot is 0, giving pi/2.
  return std::atan2(std::fabs(dz) + kFloatSmall, dot(v1, v2));
}

float Vec2::getAngle() const { return std::atan2(y, x); }

float Vec2::getAngle(const Vec2& other) const {
  Vec2 a = getNormalized();
  Vec2 b = other.getNormalized();
  float result = std::atan2(a.cross(b), a.dot(b));
  // Rounding noise just above zero is snapped to exactly 0.
  return std::fabs(result) < FLT_EPSILON ? 0.0f : result;
}

void Vec2::rotate(const Vec2& point, float angle) {
  float s = std::sin(angle);
  float c = std::cos(angle);
  // About the origin the point offsets are skipped; the formula is the same with point = (0, 0).
  if (point.isZero()) {
    float tx = x * c - y * s;
    y = y * c + x * s;
    x = tx;
  } else {
    float tx = x - point.x;
    float ty = y - point.y;
    x = tx * c - ty * s + point.x;
    y = ty * c + tx * s + point.y;
  }
}

Vec2 Vec2::rotateByAngle(const Vec2& pivot, float angle) const {
  // Moves to the pivot, rotates by the unit vector of angle through complex multiplication, then
  // moves back.
  return pivot + (*this - pivot).rotate(forAngle(angle));
}

Vec2 Vec2::forAngle(float a) { return Vec2(std::cos(a), std::sin(a)); }

bool Vec2::equals(const Vec2& target) const {
  return std::fabs(x - target.x) < kEpsilon && std::fabs(y - target.y) < kEpsilon;
}

bool Vec2::fuzzyEquals(const Vec2& b, float var) const {
  // Bounds are included, so with var 0.5 points exactly 0.5 apart on each axis still match.
  return x - var <= b.x && b.x <= x + var && y - var <= b.y && b.y <= y + var;
}

}  // namespace cocos2d
