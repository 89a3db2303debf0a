/*
 * Converts between Box2D and engine vectors and boxes one component at a time, with no scaling, so
 * metres stay metres.
 */
#pragma once

#include <box2d/box2d.h>

#include "zem/Aabb2.h"
#include "zem/Vector2.h"

namespace b2dw {

inline b2Vec2 toB2(const zem::Vector2& v) { return b2Vec2(v.x, v.y); }
inline zem::Vector2 toZem(const b2Vec2& v) { return zem::Vector2(v.x, v.y); }
inline zem::Aabb2 toZem(const b2AABB& box) { return zem::Aabb2(toZem(box.lowerBound), toZem(box.upperBound)); }

}  // namespace b2dw
