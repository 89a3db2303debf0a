/*
 * Vector geometry in single precision through <cmath>. The angle functions guard on the product of
 * the two lengths and clamp the cosine into -1..1 before acos, because rounding can push it just
 * outside, where acos gives not-a-number.
 */
#include "zem/Vector2.h"

#include <cmath>

#include "zem/Math.h"

namespace zem {

float Vector2::length() const { return std::sqrt(squareLength()); }

float Vector2::distance(const Vector2& v) const {
  float dx = x - v.x;
  float dy = y - v.y;
  return std::sqrt(dx * dx + dy * dy);
}

float Vector2::cos(const Vector2& v) const {
  float p = length() * v.length();
  if (p == 0.0f) return 0.0f;
  float c = dot(v) / p;
  if (c > 1.0f) return 1.0f;
  if (c < -1.0f) return -1.0f;
  return c;
}

float Vector2::angle(const Vector2& v) const {
  float p = length() * v.length();
  // The threshold here is loose, while cos itself guards only an exact zero product.
  if (p < LOOSE_EPSILON) return 0.0f;
  return std::acos(cos(v));
}

float Vector2::signedAngle(const Vector2& v) const {
  float p = length() * v.length();
  if (p < LOOSE_EPSILON) return 0.0f;
  float c = dot(v) / p;
  // Cosines rounded past the ends map straight to 0 and PI instead of going through acos.
  if (c > 1.0f) return 0.0f;
  if (c < -1.0f) return Math::PI;
  float a = std::acos(c);
  // In the y-up plane a positive cross means v lies counter-clockwise; a cross of exactly 0 keeps
  // the positive angle, so opposite vectors give PI.
  return cross(v) < 0.0f ? -a : a;
}

bool Vector2::equalsLoose(const Vector2& v, float eps) const {
  return Math::Equals(x, v.x, eps) && Math::Equals(y, v.y, eps);
}

bool Vector2::isUnitLoose() const { return Math::Equals(squareLength(), 1.0f, LOOSE_EPSILON); }

Vector2 Vector2::getMidpoint(const Vector2& v) const {
  Vector2 m(*this);
  m += (v - *this) * 0.5f;
  return m;
}

float Vector2::unitAssign() {
  float len = length();
  if (len == 0.0f) return 0.0f;
  *this /= len;
  // A tiny y next to a large x can leave x at 1.0 after the division with y not zero; the snap
  // then makes it exactly (1, 0).
  if (x >= 1.0f) {
    set(1.0f, 0.0f);
  } else if (x <= -1.0f) {
    set(-1.0f, 0.0f);
  } else if (y >= 1.0f) {
    set(0.0f, 1.0f);
  } else if (y <= -1.0f) {
    set(0.0f, -1.0f);
  }
  return len;
}

float Vector2::permittedUnitAssign() {
  float len = length();
  // Unlike unitAssign, the zero test is loose and nothing is snapped.
  if (Math::Equals(len, 0.0f, LOOSE_EPSILON)) return 0.0f;
  *this /= len;
  return len;
}

float Vector2::setLength(float newLength) {
  float len = length();
  if (len == 0.0f) {
    set(0.0f, 0.0f);
  } else {
    *this *= newLength / len;
  }
  return len;
}

void Vector2::rotateRad(float angle) {
  float s = std::sin(angle);
  float c = std::cos(angle);
  float nx = (x * c) - (y * s);
  float ny = (x * s) + (y * c);
  set(nx, ny);
}

void Vector2::rotateDeg(float angle) { rotateRad(angle * Math::DEG_TO_RAD); }

void Vector2::project(const Vector2& v) {
  float l = v.length();
  if (l == 0.0f) return;
  // t is the signed length of the projection. Example: (3, 4) onto (2, 0) gives t = 6 / 2 = 3 and
  // the result (3, 0).
  float t = dot(v) / l;
  *this = v.unit() * t;
}

void Vector2::reflect(const Vector2& n, float e) {
  Vector2 m(n);
  if (!m.isUnitLoose()) m.unitAssign();
  // Removes (1 + e) times the normal component: (1, -2) off n = (0, 1) with e = 1 gives b = -2 *
  // -2 = 4 and (1, 2); e = 0 gives (1, 0).
  float k = -(1.0f + e);
  float b = k * dot(m);
  *this += m * b;
}

}  // namespace zem
