/*
 * Checks zem::Aabb2, a box kept as a min and a max corner: its memory layout, how constructors
 * order corners, its queries, inclusive edges, and what intersect, extend, merge and arithmetic do
 * when a box ends up inverted. expectBox compares both corners exactly and prints the actual ones
 * when they differ.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "zem/Aabb2.h"

using zem::Aabb2;
using zem::Vector2;

namespace {
void expectBox(const Aabb2& b, float minX, float minY, float maxX, float maxY) {
  EXPECT_EQ(b.min(), Vector2(minX, minY)) << b.min().x << "," << b.min().y;
  EXPECT_EQ(b.max(), Vector2(maxX, maxY)) << b.max().x << "," << b.max().y;
}
}  // namespace

TEST(Aabb2, ScriptLayoutIsMinThenMax) {
  Aabb2 b(Vector2(3, 4), Vector2(1, 2));
  float raw[4];
  // The corners are given max first, yet the first four floats read back as min x, min y, max x,
  // max y.
  std::memcpy(raw, &b, sizeof raw);
  EXPECT_EQ(raw[0], 1.0f);
  EXPECT_EQ(raw[1], 2.0f);
  EXPECT_EQ(raw[2], 3.0f);
  EXPECT_EQ(raw[3], 4.0f);
}

TEST(Aabb2, ConstructorsOrderTheCorners) {
  expectBox(Aabb2(), 0, 0, 0, 0);
  expectBox(Aabb2(Vector2(2, 3)), 2, 3, 2, 3);
  expectBox(Aabb2(Vector2(3, 1), Vector2(1, 4)), 1, 1, 3, 4);
  // Centre (0,0) with width -4 and height 2 still yields ordered corners, (-2,-1) to (2,1).
  expectBox(Aabb2(Vector2(0, 0), -4.0f, 2.0f), -2, -1, 2, 1);
}

TEST(Aabb2, Queries) {
  Aabb2 b(Vector2(1, 2), Vector2(5, 4));
  EXPECT_EQ(b.center(), Vector2(3, 3));
  EXPECT_EQ(b.posLB(), Vector2(1, 2));
  EXPECT_EQ(b.posRB(), Vector2(5, 2));
  EXPECT_EQ(b.posLT(), Vector2(1, 4));
  EXPECT_EQ(b.posRT(), Vector2(5, 4));
  // Left 1, right 5, bottom 2 and top 4 sum to 12.
  EXPECT_EQ(b.left() + b.right() + b.bottom() + b.top(), 12.0f);
  EXPECT_EQ(b.size(), Vector2(4, 2));
  EXPECT_EQ(b.halfSize(), Vector2(2, 1));
}

TEST(Aabb2, BoundariesCountAsInside) {
  Aabb2 unit(Vector2(0, 0), Vector2(1, 1));
  EXPECT_TRUE(unit.isContains(Vector2(1, 0.5f)));
  EXPECT_TRUE(unit.isContains(Vector2(1, 1)));
  EXPECT_FALSE(unit.isContains(Vector2(1.0001f, 0.5f)));
  EXPECT_FALSE(unit.isContains(Vector2(NAN, 0.5f)));
  EXPECT_TRUE(unit.isIntersects(Aabb2(Vector2(1, 0), Vector2(2, 1))));
  EXPECT_TRUE(unit.isIntersects(Aabb2(Vector2(1, 1), Vector2(2, 2))));
  EXPECT_FALSE(unit.isIntersects(Aabb2(Vector2(1.5f, 0), Vector2(2, 1))));
  EXPECT_TRUE(unit.isContains(Aabb2(Vector2(0, 0), Vector2(1, 0.5f))));
  EXPECT_FALSE(unit.isContains(Aabb2(Vector2(0.5f, 0.5f), Vector2(1.5f, 0.5f))));
}

TEST(Aabb2, IntersectOfDisjointBoxesIsInvertedAndContainsNothing) {
  Aabb2 i = Aabb2(Vector2(0, 0), Vector2(1, 1)).intersect(Aabb2(Vector2(2, 2), Vector2(3, 3)));
  // Intersect takes the larger mins and the smaller maxes, giving min (2,2) above max (1,1) and
  // width -1 rather than an empty box.
  expectBox(i, 2, 2, 1, 1);
  EXPECT_EQ(i.width(), -1.0f);
  EXPECT_FALSE(i.isContains(Vector2(1.5f, 1.5f)));
}

TEST(Aabb2, ExtendCollapsesAnInvertedAxisOntoTheOldCentre) {
  Aabb2 b(Vector2(0, 0), Vector2(4, 2));
  // Shrinking 0..4 by 1.5 per side leaves 1.5..2.5, but 0..2 would invert to 1.5..0.5, so it
  // collapses to its centre 1.
  expectBox(b.extend(-1.5f), 1.5f, 1, 2.5f, 1);
  expectBox(b.extend(-1.0f), 1, 1, 3, 1);
  expectBox(b.extend(0.5f), -0.5f, -0.5f, 4.5f, 2.5f);
  expectBox(b.extend(-3.0f), 2, 1, 2, 1);
}

TEST(Aabb2, MergeAndArithmetic) {
  expectBox(Aabb2().merge(Vector2(3, 4)), 0, 0, 3, 4);
  expectBox(Aabb2(Vector2(1, 1)).merge(Aabb2(Vector2(-1, 2), Vector2(0, 5))), -1, 1, 1, 5);
  Aabb2 unit(Vector2(0, 0), Vector2(1, 1));
  // Scaling by -1 multiplies each corner without reordering, so the max (-1,-1) ends up below the
  // min.
  expectBox(unit * -1.0f, 0, 0, -1, -1);
  expectBox(unit + Aabb2(Vector2(1, 1), Vector2(2, 2)), 1, 1, 3, 3);
  // Box arithmetic works corner by corner: (0,0)-(1,1) minus (1,1)-(2,2) gives (-1,-1) for both
  // corners.
  expectBox(unit - Aabb2(Vector2(1, 1), Vector2(2, 2)), -1, -1, -1, -1);
  expectBox(unit + Vector2(2, 3), 2, 3, 3, 4);
  expectBox(unit - Vector2(2, 3), -2, -3, -1, -2);
  Aabb2 m = unit;
  m.mergeAssign(Vector2(-1, 0.5f));
  expectBox(m, -1, 0, 1, 1);
}
