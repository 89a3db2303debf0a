#pragma once

#include <box2d/box2d.h>

namespace b2dw {

// Checks of shape input before it reaches Box2D, whose build aborts on degenerate geometry.

bool isFinite(const b2Vec2& v);

// A shape's mass at density 1, which is its area (0 for edges and chains).
float areaOf(const b2Fixture* fixture);

// Fills `shape` with the convex hull Box2D makes of the first eight points, or, when they make no solid
// polygon (fewer than three distinct points, all on a line, no area, not finite), with Box2D's fallback
// box of 2 x 2 m around the origin. Answers whether the points were used.
bool setPolygon(b2PolygonShape& shape, const b2Vec2* points, int32 count);

// Fills `shape` with a box of half extents |halfWidth| x |halfHeight| around `centre`, turned by `angle`;
// a box without area, or with input that is not finite, becomes the fallback box. Answers whether the
// box was used.
bool setBox(b2PolygonShape& shape, float halfWidth, float halfHeight, const b2Vec2& centre, float angle);

// Copies the points of a closed chain into `out` (room for `count`), leaving out every point that lies
// within Box2D's slop of the point kept before it, and trailing points that close up on the first.
// Answers how many were kept, or 0 when a point is not finite. A loop needs three.
int32 loopPoints(const b2Vec2* points, int32 count, b2Vec2* out);

}  // namespace b2dw
