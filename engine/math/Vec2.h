#pragma once

#include <type_traits>

namespace cocos2d {

// Two-component float vector of the engine. Scripts share its bytes ("Cocos2d.Vec2": x at 0, y at 4),
// so it holds exactly two floats and stays trivially copyable.
class Vec2 {
public:
  float x;
  float y;

  constexpr Vec2() : x(0.0f), y(0.0f) {}
  constexpr Vec2(float xx, float yy) : x(xx), y(yy) {}
  // The vector from p1 to p2.
  constexpr Vec2(const Vec2& p1, const Vec2& p2) : x(p2.x - p1.x), y(p2.y - p1.y) {}
  constexpr Vec2(const Vec2&) = default;
  constexpr Vec2& operator=(const Vec2&) = default;

  bool isZero() const { return x == 0.0f && y == 0.0f; }
  bool isOne() const { return x == 1.0f && y == 1.0f; }

  void set(float xx, float yy) {
    x = xx;
    y = yy;
  }
  void set(const Vec2& v) { *this = v; }
  void set(const Vec2& p1, const Vec2& p2) { *this = Vec2(p1, p2); }
  void setZero() { x = y = 0.0f; }

  void add(const Vec2& v) {
    x += v.x;
    y += v.y;
  }
  void subtract(const Vec2& v) {
    x -= v.x;
    y -= v.y;
  }
  void scale(float s) {
    x *= s;
    y *= s;
  }
  void scale(const Vec2& s) {
    x *= s.x;
    y *= s.y;
  }
  void negate() {
    x = -x;
    y = -y;
  }

  float dot(const Vec2& v) const { return x * v.x + y * v.y; }
  static float dot(const Vec2& v1, const Vec2& v2) { return v1.dot(v2); }
  float cross(const Vec2& v) const { return x * v.y - y * v.x; }
  float lengthSquared() const { return x * x + y * y; }
  float length() const;
  float distanceSquared(const Vec2& v) const {
    float dx = v.x - x;
    float dy = v.y - y;
    return dx * dx + dy * dy;
  }
  float distance(const Vec2& v) const;

  // Leaves the vector as it is when it is already of unit length or too short to scale (below 2e-37).
  void normalize();
  Vec2 getNormalized() const {
    Vec2 v(*this);
    v.normalize();
    return v;
  }

  // The unsigned angle between two vectors, 0 to pi.
  static float angle(const Vec2& v1, const Vec2& v2);
  // Direction of this vector from +x, -pi to pi.
  float getAngle() const;
  // Signed angle from this vector to other, of the normalised vectors; 0 when below FLT_EPSILON.
  float getAngle(const Vec2& other) const;

  float getLength() const { return length(); }
  float getLengthSq() const { return lengthSquared(); }
  float getDistance(const Vec2& other) const { return (*this - other).getLength(); }
  float getDistanceSq(const Vec2& other) const { return (*this - other).getLengthSq(); }

  // Rotates counter-clockwise by angle radians about point.
  void rotate(const Vec2& point, float angle);
  // Complex multiplication: rotates by the angle of other and scales by its length.
  Vec2 rotate(const Vec2& other) const { return Vec2(x * other.x - y * other.y, x * other.y + y * other.x); }
  Vec2 unrotate(const Vec2& other) const {
    return Vec2(x * other.x + y * other.y, y * other.x - x * other.y);
  }
  Vec2 rotateByAngle(const Vec2& pivot, float angle) const;
  static Vec2 forAngle(float a);

  Vec2 getPerp() const { return Vec2(-y, x); }
  Vec2 getRPerp() const { return Vec2(y, -x); }
  Vec2 getMidpoint(const Vec2& other) const { return Vec2((x + other.x) / 2.0f, (y + other.y) / 2.0f); }
  Vec2 project(const Vec2& other) const { return other * (dot(other) / other.dot(other)); }
  Vec2 lerp(const Vec2& other, float alpha) const { return *this * (1.0f - alpha) + other * alpha; }

  // Equal within 1e-6 on each axis.
  bool equals(const Vec2& target) const;
  // Equal within var on each axis, bounds included.
  bool fuzzyEquals(const Vec2& target, float var) const;

  Vec2 operator+(const Vec2& v) const { return Vec2(x + v.x, y + v.y); }
  Vec2 operator-(const Vec2& v) const { return Vec2(x - v.x, y - v.y); }
  Vec2 operator-() const { return Vec2(-x, -y); }
  Vec2 operator*(float s) const { return Vec2(x * s, y * s); }
  Vec2 operator/(float s) const { return Vec2(x / s, y / s); }
  Vec2& operator+=(const Vec2& v) {
    add(v);
    return *this;
  }
  Vec2& operator-=(const Vec2& v) {
    subtract(v);
    return *this;
  }
  Vec2& operator*=(float s) {
    scale(s);
    return *this;
  }
  Vec2& operator/=(float s) {
    x /= s;
    y /= s;
    return *this;
  }
  bool operator==(const Vec2& v) const { return x == v.x && y == v.y; }
  bool operator!=(const Vec2& v) const { return !(*this == v); }
  // Orders by x, then by y (for use as a map key).
  bool operator<(const Vec2& v) const { return x == v.x ? y < v.y : x < v.x; }
  bool operator>(const Vec2& v) const { return x == v.x ? y > v.y : x > v.x; }

  static const Vec2 ZERO;
  static const Vec2 ONE;
  static const Vec2 UNIT_X;
  static const Vec2 UNIT_Y;
  static const Vec2 ANCHOR_MIDDLE;
  static const Vec2 ANCHOR_BOTTOM_LEFT;
  static const Vec2 ANCHOR_TOP_LEFT;
  static const Vec2 ANCHOR_BOTTOM_RIGHT;
  static const Vec2 ANCHOR_TOP_RIGHT;
  static const Vec2 ANCHOR_MIDDLE_RIGHT;
  static const Vec2 ANCHOR_MIDDLE_LEFT;
  static const Vec2 ANCHOR_MIDDLE_TOP;
  static const Vec2 ANCHOR_MIDDLE_BOTTOM;
};

inline Vec2 operator*(float s, const Vec2& v) { return v * s; }

inline constexpr Vec2 Vec2::ZERO{0.0f, 0.0f};
inline constexpr Vec2 Vec2::ONE{1.0f, 1.0f};
inline constexpr Vec2 Vec2::UNIT_X{1.0f, 0.0f};
inline constexpr Vec2 Vec2::UNIT_Y{0.0f, 1.0f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0.0f, 0.0f};
inline constexpr Vec2 Vec2::ANCHOR_TOP_LEFT{0.0f, 1.0f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_RIGHT{1.0f, 0.0f};
inline constexpr Vec2 Vec2::ANCHOR_TOP_RIGHT{1.0f, 1.0f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_RIGHT{1.0f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_LEFT{0.0f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_TOP{0.5f, 1.0f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM{0.5f, 0.0f};

using Point = Vec2;

static_assert(sizeof(Vec2) == 8 && alignof(Vec2) == 4);
static_assert(std::is_trivially_copyable_v<Vec2> && std::is_standard_layout_v<Vec2>);

}  // namespace cocos2d
