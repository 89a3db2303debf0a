#pragma once

#include <cstddef>
#include <type_traits>

#include "math/Vec2.h"

namespace cocos2d {

// Width and height in points. Scripts share its bytes ("Cocos2d.Size": width at 0, height at 4).
class Size {
public:
  float width;
  float height;

  constexpr Size() : width(0.0f), height(0.0f) {}
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr explicit Size(const Vec2& point) : width(point.x), height(point.y) {}
  constexpr Size(const Size&) = default;
  constexpr Size& operator=(const Size&) = default;

  operator Vec2() const { return Vec2(width, height); }

  void setSize(float w, float h) {
    width = w;
    height = h;
  }
  // Equal within FLT_EPSILON on each side.
  bool equals(const Size& target) const;

  Size operator+(const Size& right) const { return Size(width + right.width, height + right.height); }
  Size operator-(const Size& right) const { return Size(width - right.width, height - right.height); }
  Size operator*(float a) const { return Size(width * a, height * a); }
  Size operator/(float a) const { return Size(width / a, height / a); }

  static const Size ZERO;
};

inline constexpr Size Size::ZERO{0.0f, 0.0f};

// A rectangle by its lower-left origin and its size, in the y-up coordinates of the engine.
class Rect {
public:
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(const Vec2& pos, const Size& dimension) : origin(pos), size(dimension) {}
  constexpr Rect(const Rect&) = default;
  constexpr Rect& operator=(const Rect&) = default;

  void setRect(float x, float y, float w, float h) {
    origin.set(x, y);
    size.setSize(w, h);
  }

  float getMinX() const { return origin.x; }
  float getMidX() const { return origin.x + size.width / 2.0f; }
  float getMaxX() const { return origin.x + size.width; }
  float getMinY() const { return origin.y; }
  float getMidY() const { return origin.y + size.height / 2.0f; }
  float getMaxY() const { return origin.y + size.height; }

  // Origin and size equal within the tolerances of Vec2::equals and Size::equals.
  bool equals(const Rect& rect) const { return origin.equals(rect.origin) && size.equals(rect.size); }
  // All four edges count as inside.
  bool containsPoint(const Vec2& point) const;
  // Touching edges count as intersecting.
  bool intersectsRect(const Rect& rect) const;

  static const Rect ZERO;
};

inline constexpr Rect Rect::ZERO{0.0f, 0.0f, 0.0f, 0.0f};

static_assert(sizeof(Size) == 8 && offsetof(Size, height) == 4);
static_assert(sizeof(Rect) == 16 && offsetof(Rect, size) == 8);
static_assert(std::is_trivially_copyable_v<Size> && std::is_trivially_copyable_v<Rect>);

}  // namespace cocos2d
