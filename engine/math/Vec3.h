/*
 * Declares the engine's three-component float vector with inline arithmetic, dot and cross
 * products, lengths, normalisation and interpolation. The class holds exactly three floats and no
 * other state. The static_asserts at the end check that its size, alignment and trivial
 * copyability stay as scripts expect. set, add, subtract, scale, negate and normalize change this
 * vector in place, while the operators, cross, getNormalized and lerp return new values.
 * Comparisons are exact, with no tolerance.
 */
#pragma once

#include <cmath>
#include <type_traits>

namespace cocos2d {

// Three-component float vector of the engine. Scripts share its bytes ("Cocos2d.Vec3": x at 0, y at 4,
// z at 8), so it holds exactly three floats and stays trivially copyable.
class Vec3 {
public:
  // At byte offsets 0, 4 and 8; any added member would break the size check below.
  float x;
  float y;
  float z;

  constexpr Vec3() : x(0.0f), y(0.0f), z(0.0f) {}
  constexpr Vec3(float xx, float yy, float zz) : x(xx), y(yy), z(zz) {}
  // The vector from p1 to p2.
  constexpr Vec3(const Vec3& p1, const Vec3& p2) : x(p2.x - p1.x), y(p2.y - p1.y), z(p2.z - p1.z) {}
  constexpr Vec3(const Vec3&) = default;
  constexpr Vec3& operator=(const Vec3&) = default;

  // Exact: a vector with components of 1e-30 is not zero.
  bool isZero() const { return x == 0.0f && y == 0.0f && z == 0.0f; }
  bool isOne() const { return x == 1.0f && y == 1.0f && z == 1.0f; }

  void set(float xx, float yy, float zz) {
    x = xx;
    y = yy;
    z = zz;
  }
  void set(const Vec3& v) { *this = v; }
  // Stores p2 - p1, the vector pointing from p1 to p2.
  void set(const Vec3& p1, const Vec3& p2) { *this = Vec3(p1, p2); }
  void setZero() { x = y = z = 0.0f; }

  void add(const Vec3& v) {
    x += v.x;
    y += v.y;
    z += v.z;
  }
  void subtract(const Vec3& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
  }
  void scale(float s) {
    x *= s;
    y *= s;
    z *= s;
  }
  void negate() {
    x = -x;
    y = -y;
    z = -z;
  }

  float dot(const Vec3& v) const { return x * v.x + y * v.y + z * v.z; }
  static float dot(const Vec3& v1, const Vec3& v2) { return v1.dot(v2); }
  // UNIT_X.cross(UNIT_Y) gives UNIT_Z; swapping the operands negates the result.
  Vec3 cross(const Vec3& v) const { return Vec3(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x); }
  float lengthSquared() const { return x * x + y * y + z * z; }
  float length() const { return std::sqrt(lengthSquared()); }
  float distanceSquared(const Vec3& v) const {
    float dx = v.x - x;
    float dy = v.y - y;
    float dz = v.z - z;
    return dx * dx + dy * dy + dz * dz;
  }
  // Comparing distanceSquared values gives the same order without the sqrt.
  float distance(const Vec3& v) const { return std::sqrt(distanceSquared(v)); }

  // Leaves the vector as it is when it is already of unit length or too short to scale (below 2e-37).
  void normalize() {
    float n = x * x + y * y + z * z;
    // Only exactly 1 is skipped; a squared length of 0.9999999 is still rescaled.
    if (n == 1.0f) return;
    n = std::sqrt(n);
    // Keeps the division below away from zero; the zero vector is returned unchanged and so is not
    // of unit length.
    if (n < 2e-37f) return;
    n = 1.0f / n;
    x *= n;
    y *= n;
    z *= n;
  }
  Vec3 getNormalized() const {
    Vec3 v(*this);
    v.normalize();
    return v;
  }

  // alpha 0 gives this, 1 gives target and 0.5 the midpoint; values outside 0 to 1 extrapolate.
  Vec3 lerp(const Vec3& target, float alpha) const { return *this * (1.0f - alpha) + target * alpha; }

  Vec3 operator+(const Vec3& v) const { return Vec3(x + v.x, y + v.y, z + v.z); }
  Vec3 operator-(const Vec3& v) const { return Vec3(x - v.x, y - v.y, z - v.z); }
  Vec3 operator-() const { return Vec3(-x, -y, -z); }
  Vec3 operator*(float s) const { return Vec3(x * s, y * s, z * s); }
  Vec3 operator/(float s) const { return Vec3(x / s, y / s, z / s); }
  Vec3& operator+=(const Vec3& v) {
    add(v);
    return *this;
  }
  Vec3& operator-=(const Vec3& v) {
    subtract(v);
    return *this;
  }
  Vec3& operator*=(float s) {
    scale(s);
    return *this;
  }
  // Exact float equality; for a tolerance, compare distanceSquared against a bound.
  bool operator==(const Vec3& v) const { return x == v.x && y == v.y && z == v.z; }
  bool operator!=(const Vec3& v) const { return !(*this == v); }

  static const Vec3 ZERO;
  static const Vec3 ONE;
  static const Vec3 UNIT_X;
  static const Vec3 UNIT_Y;
  static const Vec3 UNIT_Z;
};

// Lets the scalar come first, as in 2.0f * v.
inline Vec3 operator*(float s, const Vec3& v) { return v * s; }

inline constexpr Vec3 Vec3::ZERO{0.0f, 0.0f, 0.0f};
inline constexpr Vec3 Vec3::ONE{1.0f, 1.0f, 1.0f};
inline constexpr Vec3 Vec3::UNIT_X{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 Vec3::UNIT_Y{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 Vec3::UNIT_Z{0.0f, 0.0f, 1.0f};

// Scripts read these bytes directly, so a change of size or alignment fails the build here.
static_assert(sizeof(Vec3) == 12 && alignof(Vec3) == 4);
static_assert(std::is_trivially_copyable_v<Vec3> && std::is_standard_layout_v<Vec3>);

}  // namespace cocos2d
