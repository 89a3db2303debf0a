#pragma once

#include <type_traits>

#include "zem/Vector2.h"

namespace zem {

// Axis-aligned box in the y-up plane, held by its lower-left and upper-right corners. Scripts share its
// bytes ("Zem.Aabb2": min x, min y, max x, max y). The constructors order the corners; intersecting,
// negative scaling and box sums may leave min above max, and nothing reorders such a box.
class Aabb2 {
public:
  // Both corners at (0, 0).
  constexpr Aabb2() = default;
  explicit Aabb2(const Vector2& p) : min_(p), max_(p) {}
  // Corners in any order.
  Aabb2(const Vector2& a, const Vector2& b);
  // A negative width or height still gives an ordered box.
  Aabb2(const Vector2& center, float width, float height);

  const Vector2& min() const { return min_; }
  const Vector2& max() const { return max_; }
  Vector2 center() const { return (min_ + max_) * 0.5f; }
  Vector2 posLB() const { return Vector2(min_.x, min_.y); }
  Vector2 posRB() const { return Vector2(max_.x, min_.y); }
  Vector2 posLT() const { return Vector2(min_.x, max_.y); }
  Vector2 posRT() const { return Vector2(max_.x, max_.y); }
  float left() const { return min_.x; }
  float right() const { return max_.x; }
  float bottom() const { return min_.y; }
  float top() const { return max_.y; }
  float width() const { return max_.x - min_.x; }
  float height() const { return max_.y - min_.y; }
  Vector2 size() const { return Vector2(width(), height()); }
  Vector2 halfSize() const { return size() * 0.5f; }

  // Edges and corners count: touching boxes intersect, boundary points are inside. A not-a-number
  // coordinate fails every comparison.
  bool isIntersects(const Aabb2& o) const;
  bool isContains(const Vector2& p) const;
  bool isContains(const Aabb2& o) const { return isContains(o.min_) && isContains(o.max_); }

  void mergeAssign(const Vector2& p);
  void mergeAssign(const Aabb2& o);
  // Does not check whether the result is empty.
  void intersectAssign(const Aabb2& o);
  // Grows (d > 0) or shrinks every side by d; an axis that would turn inside out collapses onto the
  // old centre line.
  void extendAssign(float d);

  Aabb2& operator+=(const Vector2& v);
  Aabb2& operator-=(const Vector2& v);
  // Corner by corner: a sum of boxes, not a union.
  Aabb2& operator+=(const Aabb2& o);
  Aabb2& operator-=(const Aabb2& o);
  // Scales about the origin, not the centre.
  Aabb2& operator*=(float s);

  Aabb2 merge(const Vector2& p) const;
  Aabb2 merge(const Aabb2& o) const;
  Aabb2 intersect(const Aabb2& o) const;
  Aabb2 extend(float d) const;

private:
  Vector2 min_;
  Vector2 max_;
};

Aabb2 operator+(const Aabb2& a, const Vector2& v);
Aabb2 operator-(const Aabb2& a, const Vector2& v);
Aabb2 operator+(const Aabb2& a, const Aabb2& b);
Aabb2 operator-(const Aabb2& a, const Aabb2& b);
Aabb2 operator*(const Aabb2& a, float s);

static_assert(sizeof(Aabb2) == 16 && std::is_trivially_copyable_v<Aabb2> && std::is_standard_layout_v<Aabb2>);

}  // namespace zem
