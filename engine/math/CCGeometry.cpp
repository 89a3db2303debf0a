/*
 * Out-of-line comparisons for Size and Rect: size equality within a tolerance, and point and
 * rectangle tests that include the edges.
 */
#include "math/CCGeometry.h"

#include <cfloat>
#include <cmath>

namespace cocos2d {

bool Size::equals(const Size& target) const {
  // The test is strict, so a difference of exactly FLT_EPSILON counts as unequal.
  return std::fabs(width - target.width) < FLT_EPSILON && std::fabs(height - target.height) < FLT_EPSILON;
}

bool Rect::containsPoint(const Vec2& point) const {
  return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& rect) const {
  // Two rects overlap unless one lies wholly past the other on some axis; equal edge values are
  // not past.
  return !(getMaxX() < rect.getMinX() || rect.getMaxX() < getMinX() || getMaxY() < rect.getMinY() ||
           rect.getMaxY() < getMinY());
}

}  // namespace cocos2d
