/*
 * Implements the Aabb2 arithmetic. The constructors order the corners through per-axis minimum and
 * maximum, and the containment tests compare corners inclusively. Each const operation copies the
 * box and runs its Assign counterpart, and each free operator copies the left box and applies the
 * compound operator.
 */
#include "zem/Aabb2.h"

#include "zem/Math.h"

namespace zem {

namespace {
// Math::Min and Max return b when a and b compare equal or are unordered (not a number).
Vector2 minOf(const Vector2& a, const Vector2& b) { return Vector2(Math::Min(a.x, b.x), Math::Min(a.y, b.y)); }
Vector2 maxOf(const Vector2& a, const Vector2& b) { return Vector2(Math::Max(a.x, b.x), Math::Max(a.y, b.y)); }
}  // namespace

Aabb2::Aabb2(const Vector2& a, const Vector2& b) : min_(minOf(a, b)), max_(maxOf(a, b)) {}

// Example: centre (10, 4), width 6, height -2 gives half (3, -1) and corners (7, 5) and (13, 3),
// ordered to min (7, 3) and max (13, 5).
Aabb2::Aabb2(const Vector2& center, float width, float height) {
  Vector2 half(width * 0.5f, height * 0.5f);
  *this = Aabb2(center - half, center + half);
}

bool Aabb2::isIntersects(const Aabb2& o) const {
  // Two boxes are apart only when one lies wholly past the other on some axis; each clause rules
  // out one such side.
  return min_.x <= o.max_.x && min_.y <= o.max_.y && o.min_.x <= max_.x && o.min_.y <= max_.y;
}

bool Aabb2::isContains(const Vector2& p) const {
  return min_.x <= p.x && min_.y <= p.y && p.x <= max_.x && p.y <= max_.y;
}

void Aabb2::mergeAssign(const Vector2& p) {
  min_ = minOf(min_, p);
  max_ = maxOf(max_, p);
}

void Aabb2::mergeAssign(const Aabb2& o) {
  min_ = minOf(min_, o.min_);
  max_ = maxOf(max_, o.max_);
}

// Example: (0, 0)-(4, 4) with (2, 1)-(6, 3) gives (2, 1)-(4, 3); disjoint boxes leave min above
// max on some axis.
void Aabb2::intersectAssign(const Aabb2& o) {
  min_ = maxOf(min_, o.min_);
  max_ = minOf(max_, o.max_);
}

// The centre is taken before the sides move. Example: (0, 0)-(4, 2) with d = -1.5 gives x 1.5 to
// 2.5, while y would run from 1.5 to 0.5 and collapses to 1.
void Aabb2::extendAssign(float d) {
  Vector2 c = center();
  min_ -= Vector2(d, d);
  max_ += Vector2(d, d);
  if (max_.x < min_.x) min_.x = max_.x = c.x;
  if (max_.y < min_.y) min_.y = max_.y = c.y;
}

Aabb2& Aabb2::operator+=(const Vector2& v) {
  min_ += v;
  max_ += v;
  return *this;
}

Aabb2& Aabb2::operator-=(const Vector2& v) {
  min_ -= v;
  max_ -= v;
  return *this;
}

// Example: (0, 0)-(1, 1) += (2, 2)-(3, 3) gives (2, 2)-(4, 4).
Aabb2& Aabb2::operator+=(const Aabb2& o) {
  min_ += o.min_;
  max_ += o.max_;
  return *this;
}

Aabb2& Aabb2::operator-=(const Aabb2& o) {
  min_ -= o.min_;
  max_ -= o.max_;
  return *this;
}

// Example: (1, 1)-(2, 2) * -1 gives min (-1, -1) and max (-2, -2).
Aabb2& Aabb2::operator*=(float s) {
  min_ *= s;
  max_ *= s;
  return *this;
}

Aabb2 Aabb2::merge(const Vector2& p) const {
  Aabb2 r(*this);
  r.mergeAssign(p);
  return r;
}

Aabb2 Aabb2::merge(const Aabb2& o) const {
  Aabb2 r(*this);
  r.mergeAssign(o);
  return r;
}

Aabb2 Aabb2::intersect(const Aabb2& o) const {
  Aabb2 r(*this);
  r.intersectAssign(o);
  return r;
}

Aabb2 Aabb2::extend(float d) const {
  Aabb2 r(*this);
  r.extendAssign(d);
  return r;
}

Aabb2 operator+(const Aabb2& a, const Vector2& v) { return Aabb2(a) += v; }
Aabb2 operator-(const Aabb2& a, const Vector2& v) { return Aabb2(a) -= v; }
Aabb2 operator+(const Aabb2& a, const Aabb2& b) { return Aabb2(a) += b; }
Aabb2 operator-(const Aabb2& a, const Aabb2& b) { return Aabb2(a) -= b; }
Aabb2 operator*(const Aabb2& a, float s) { return Aabb2(a) *= s; }

}  // namespace zem
