#pragma once

#include <type_traits>

#include "math/Vec2.h"
#include "zem/Vector2Pod.h"

namespace zem {

// Two-float vector with y up. Scripts share its bytes ("Zem.Vector2": x at 0, y at 4). Loose tests use
// the tolerance 0.0001; the normalising operations guard only the zero cases their comments name.
class Vector2 {
public:
  static constexpr float LOOSE_EPSILON = 0.0001f;

  float x;
  float y;

  constexpr Vector2() : x(0.0f), y(0.0f) {}
  constexpr Vector2(float xx, float yy) : x(xx), y(yy) {}
  constexpr Vector2(const Vector2Pod& p) : x(p.x), y(p.y) {}
  constexpr explicit Vector2(const cocos2d::Vec2& v) : x(v.x), y(v.y) {}

  static Vector2 Zero() { return Vector2(0.0f, 0.0f); }
  static Vector2 UnitY() { return Vector2(0.0f, 1.0f); }

  void set(float xx, float yy) {
    x = xx;
    y = yy;
  }

  Vector2& operator+=(const Vector2& v) {
    x += v.x;
    y += v.y;
    return *this;
  }
  Vector2& operator-=(const Vector2& v) {
    x -= v.x;
    y -= v.y;
    return *this;
  }
  Vector2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  Vector2& operator*=(const Vector2& v) {
    x *= v.x;
    y *= v.y;
    return *this;
  }
  // One reciprocal, two multiplications.
  Vector2& operator/=(float s) {
    float r = 1.0f / s;
    x *= r;
    y *= r;
    return *this;
  }
  Vector2& operator/=(const Vector2& v) {
    x /= v.x;
    y /= v.y;
    return *this;
  }

  float squareLength() const { return dot(*this); }
  float length() const;
  float dot(const Vector2& v) const { return x * v.x + y * v.y; }
  float cross(const Vector2& v) const { return x * v.y - y * v.x; }
  float distance(const Vector2& v) const;
  // Cosine of the angle to v, clamped to -1..1; 0 when either vector is exactly zero.
  float cos(const Vector2& v) const;
  // Unsigned angle to v, 0 to PI; 0 when the product of the lengths is below 0.0001.
  float angle(const Vector2& v) const;
  // Angle to v, positive when v lies counter-clockwise; -PI to PI; 0 for (near-)zero vectors.
  float signedAngle(const Vector2& v) const;
  // The directions are more than a right angle apart; false when either vector is zero.
  bool isFace(const Vector2& v) const { return cos(v) < 0.0f; }
  bool equalsLoose(const Vector2& v, float eps = LOOSE_EPSILON) const;
  bool isZeroLoose(float eps = LOOSE_EPSILON) const { return equalsLoose(Vector2(0.0f, 0.0f), eps); }
  bool isZeroStrict() const { return x == 0.0f && y == 0.0f; }
  bool isZero() const { return isZeroStrict(); }
  bool isUnitLoose() const;
  Vector2 unit() const {
    Vector2 u(*this);
    u.unitAssign();
    return u;
  }
  Vector2 getProjected(const Vector2& v) const {
    Vector2 p(*this);
    p.project(v);
    return p;
  }
  // this + (v - this) * 0.5, which is not always the bits of (this + v) * 0.5.
  Vector2 getMidpoint(const Vector2& v) const;

  // Normalises and snaps a result that rounds onto an axis to the exact axis unit vector. Returns the
  // former length; a vector of length exactly 0 stays as it is and 0 is returned.
  float unitAssign();
  // Normalises without snapping; a vector shorter than 0.0001 stays as it is and 0 is returned.
  float permittedUnitAssign();
  // Rescales to the new length (a zero vector stays zero); returns the former length.
  float setLength(float newLength);
  // Counter-clockwise.
  void rotateRad(float angle);
  void rotateDeg(float angle);
  // Projection onto the direction of v; a zero v leaves the vector unchanged.
  void project(const Vector2& v);
  // Bounces off a surface with normal n (normalised first unless already of unit length) and
  // restitution e: 1 mirrors, 0 removes the component along n.
  void reflect(const Vector2& n, float e = 1.0f);
};

inline Vector2Pod operator+(const Vector2& a, const Vector2& b) {
  Vector2 r(a);
  r += b;
  return {r.x, r.y};
}
inline Vector2Pod operator-(const Vector2& a, const Vector2& b) {
  Vector2 r(a);
  r -= b;
  return {r.x, r.y};
}
inline Vector2Pod operator*(const Vector2& a, float s) {
  Vector2 r(a);
  r *= s;
  return {r.x, r.y};
}
inline Vector2Pod operator/(const Vector2& a, float s) {
  Vector2 r(a);
  r /= s;
  return {r.x, r.y};
}
// Exact float comparison.
inline bool operator==(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }

static_assert(sizeof(Vector2) == 8 && std::is_trivially_copyable_v<Vector2> &&
              std::is_standard_layout_v<Vector2>);

}  // namespace zem
