/*
 * Pins Vector2's arithmetic to the bit: construction and conversion, scalar versus componentwise
 * division, length and angle queries, normalisation and its snapping onto axes, loose comparisons,
 * reflection, projection, midpoint and rotation. Each expected float is built with the same
 * operations in the same order as the code under test. Since expectBits compares bit patterns, a
 * change that only moves the last bit of a result, or the sign of a zero, fails.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TestBits.h"
#include "zem/Math.h"
#include "zem/Vector2.h"

using testutil::bits;
using zem::Math;
using zem::Vector2;

namespace {
// Streams both values on failure, since the bit patterns alone are hard to read.
void expectBits(const Vector2& v, float x, float y) {
  EXPECT_EQ(bits(v.x), bits(x)) << v.x << " vs " << x;
  EXPECT_EQ(bits(v.y), bits(y)) << v.y << " vs " << y;
}
}  // namespace

TEST(Vector2, ConstructionAndConversions) {
  expectBits(Vector2(), 0.0f, 0.0f);
  expectBits(Vector2::Zero(), 0.0f, 0.0f);
  expectBits(Vector2::UnitY(), 0.0f, 1.0f);
  expectBits(Vector2(cocos2d::Vec2(3, -2)), 3.0f, -2.0f);
  // Operators return the plain record, which converts back and chains.
  zem::Vector2Pod p = Vector2(1, 2) + Vector2(3, 4);
  expectBits(p, 4.0f, 6.0f);
  expectBits(Vector2(1, 2) + Vector2(3, 4) - Vector2(1, 1), 3.0f, 5.0f);
}

TEST(Vector2, DivisionByScalarMultipliesByTheReciprocal) {
  Vector2 v(5, 0);
  v /= 3.0f;
  // 5 × (1/3) rounds once for the reciprocal and once for the product, and here it lands one bit
  // away from 5/3; the next check proves the two differ.
  EXPECT_EQ(bits(v.x), bits(5.0f * (1.0f / 3.0f)));
  EXPECT_NE(bits(v.x), bits(5.0f / 3.0f));
  expectBits(Vector2(5, 0) / 3.0f, 5.0f * (1.0f / 3.0f), 0.0f);
  Vector2 w(5, 1);
  w /= Vector2(3, 2);  // componentwise, a true division
  expectBits(w, 5.0f / 3.0f, 0.5f);
  Vector2 m(2, 3);
  m *= Vector2(4, 5);
  expectBits(m, 8.0f, 15.0f);
  Vector2 z(1, -1);
  // Dividing by zero through the reciprocal gives signed infinities, not an error.
  z /= 0.0f;
  EXPECT_EQ(z.x, INFINITY);
  EXPECT_EQ(z.y, -INFINITY);
}

TEST(Vector2, QueriesAndExactEquality) {
  EXPECT_EQ(Vector2(3, 4).length(), 5.0f);
  EXPECT_EQ(Vector2(3, 4).squareLength(), 25.0f);
  EXPECT_EQ(Vector2(1, 2).dot(Vector2(3, 4)), 11.0f);
  EXPECT_EQ(Vector2(1, 2).cross(Vector2(3, 4)), -2.0f);
  EXPECT_EQ(Vector2(4, 6).distance(Vector2(1, 2)), 5.0f);
  EXPECT_TRUE(Vector2(1, 2) == Vector2(1, 2));
  // 2.0000002f is the next float above 2, so exact comparison with no tolerance tells them apart.
  EXPECT_FALSE(Vector2(1, 2) == Vector2(1, 2.0000002f));
}

TEST(Vector2, UnitAssignNormalisesAndSnapsOntoAxes) {
  Vector2 v(3, 4);
  // unitAssign returns the length it had and scales both parts by its reciprocal: 3 × 0.2 and 4 ×
  // 0.2.
  EXPECT_EQ(v.unitAssign(), 5.0f);
  expectBits(v, 3.0f * (1.0f / 5.0f), 4.0f * (1.0f / 5.0f));

  Vector2 zero;
  // A zero vector is left as it is, and 0 is returned.
  EXPECT_EQ(zero.unitAssign(), 0.0f);
  expectBits(zero, 0.0f, 0.0f);

  struct Case {
    Vector2 in;
    float len, x, y;
  } snaps[] = {
      {Vector2(0.00000001f, 5), 5.0f, 0.0f, 1.0f},   // x cleared
      {Vector2(3, 0.0001f), 3.0f, 1.0f, 0.0f},       // x rounds to 1: y cleared though not tiny
      {Vector2(-7, 0), 7.0f, -1.0f, 0.0f},
      {Vector2(0, -0.5f), 0.5f, 0.0f, -1.0f},
  };
  // Each case goes through both unitAssign on a copy and the const unit(), which must agree bit
  // for bit, snapped parts included.
  for (const auto& c : snaps) {
    Vector2 u = c.in;
    EXPECT_EQ(u.unitAssign(), c.len);
    expectBits(u, c.x, c.y);
    expectBits(c.in.unit(), c.x, c.y);
  }
}

TEST(Vector2, PermittedUnitAssignToleratesNearZeroAndDoesNotSnap) {
  Vector2 tiny(0.00005f, 0);
  // Its length lies below the threshold, so 0 is returned and the vector is not touched.
  EXPECT_EQ(tiny.permittedUnitAssign(), 0.0f);
  expectBits(tiny, 0.00005f, 0.0f);

  Vector2 v(0.00000001f, 5);
  EXPECT_EQ(v.permittedUnitAssign(), 5.0f);
  // x is scaled by 1/5 and kept, although unitAssign would clear it.
  expectBits(v, 0.00000001f * 0.2f, 1.0f);
  EXPECT_NE(v.x, 0.0f);
}

TEST(Vector2, SetLength) {
  Vector2 zero;
  // setLength returns the old length and leaves a zero vector at zero, since it has no direction;
  // (0, 2) becomes (0, 5).
  EXPECT_EQ(zero.setLength(5), 0.0f);
  expectBits(zero, 0.0f, 0.0f);
  Vector2 v(0, 2);
  EXPECT_EQ(v.setLength(5), 2.0f);
  expectBits(v, 0.0f, 5.0f);
}

TEST(Vector2, SignedAngle) {
  struct Case {
    Vector2 a, b;
    float expected;
  } cases[] = {
      {Vector2(1, 0), Vector2(0, 1), Math::PI_2},
      {Vector2(0, 1), Vector2(1, 0), -Math::PI_2},
      {Vector2(1, 0), Vector2(-1, 0), Math::PI},  // cross 0 keeps the positive value
      {Vector2(0.005f, 0), Vector2(0, 0.01f), 0.0f},  // product of lengths below 0.0001
      {Vector2(0, 0), Vector2(1, 0), 0.0f},
      // Rounding pushes the unclamped cosine past +-1: 0 and PI instead of acos' not-a-number.
      {Vector2(0.1f, 0.4f), Vector2(0.1f, 0.4f), 0.0f},
      {Vector2(0.1f, 0.4f), Vector2(-0.1f, -0.4f), Math::PI},
  };
  for (const auto& c : cases) {
    // The sign comes from the cross product; with (1, 0) and (-1, 0) the cross is 0 and the result
    // stays +PI.
    EXPECT_EQ(bits(c.a.signedAngle(c.b)), bits(c.expected)) << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
  }
}

TEST(Vector2, CosAngleAndIsFace) {
  // A zero vector gives a cosine of 0 instead of dividing by a zero length.
  EXPECT_EQ(Vector2(0, 0).cos(Vector2(1, 0)), 0.0f);
  EXPECT_EQ(Vector2(0.1f, 0.4f).cos(Vector2(0.1f, 0.4f)), 1.0f);  // clamped
  EXPECT_EQ(Vector2(0.1f, 0.4f).angle(Vector2(-0.1f, -0.4f)), std::acos(-1.0f));
  EXPECT_EQ(Vector2(1, 0).angle(Vector2(0, -1)), std::acos(0.0f));  // unsigned
  // 0.005 × 0.01 = 0.00005 is below 0.0001, so angle gives 0 as signedAngle does.
  EXPECT_EQ(Vector2(0.005f, 0).angle(Vector2(0, 0.01f)), 0.0f);
  // The results match facing only when the dot product is strictly negative: -1 faces, 0 does not,
  // and a zero vector never does.
  EXPECT_FALSE(Vector2(0, 0).isFace(Vector2(-1, 0)));
  EXPECT_TRUE(Vector2(1, 0).isFace(Vector2(-1, 0.1f)));
  EXPECT_FALSE(Vector2(1, 0).isFace(Vector2(0, 1)));
}

TEST(Vector2, LooseTests) {
  EXPECT_TRUE(Vector2(0.00009f, 0).isZeroLoose());
  EXPECT_FALSE(Vector2(0.00009f, 0).isZeroStrict());
  EXPECT_FALSE(Vector2(0.00009f, 0).isZero());
  EXPECT_TRUE(Vector2(0, 0).isZero());
  // The difference 0.25 equals the tolerance and fails, so the comparison is strict.
  EXPECT_FALSE(Vector2(0.5f, 0).equalsLoose(Vector2(0.25f, 0), 0.25f));  // exactly the tolerance
  EXPECT_TRUE(Vector2(0.5f, 0).equalsLoose(Vector2(0.25f, 0), 0.2500001f));
  // Only the first is within the unit tolerance; 1.0001 lies outside it.
  EXPECT_TRUE(Vector2(0, 1.00004f).isUnitLoose());
  EXPECT_FALSE(Vector2(0, 1.0001f).isUnitLoose());
}

TEST(Vector2, Reflect) {
  struct Case {
    Vector2 n;
    float e, x, y;
  } cases[] = {
      {Vector2(0, 1), 1.0f, 1.0f, 1.0f},
      {Vector2(0, 1), 0.0f, 1.0f, 0.0f},
      {Vector2(0, 2), 1.0f, 1.0f, 1.0f},  // normalised first
      {Vector2(0, 0), 1.0f, 1.0f, -1.0f},  // a zero normal changes nothing
  };
  // With v = (1, -1) and a unit normal n, the result is v - (1 + e)(v·n)n: e = 1 gives (1, 1), e =
  // 0 gives (1, 0).
  for (const auto& c : cases) {
    Vector2 v(1, -1);
    v.reflect(c.n, c.e);
    expectBits(v, c.x, c.y);
  }
  // A normal within 0.0001 of unit length is used as it is.
  Vector2 v(1, -1);
  v.reflect(Vector2(0, 1.00004f));
  // The default e is 1 and the near-unit normal is not rescaled: b = -2 × (v·n) = -2 × (-1.00004)
  // = 2.00008, and y = -1 + 1.00004 × b.
  float b = -2.0f * (-1.00004f);
  expectBits(v, 1.0f, -1.0f + 1.00004f * b);
}

TEST(Vector2, ProjectMidpointAndRotation) {
  expectBits(Vector2(2, 3).getProjected(Vector2(10, 0)), 2.0f, 0.0f);
  // Projecting onto a zero vector returns the vector unchanged.
  expectBits(Vector2(2, 3).getProjected(Vector2(0, 0)), 2.0f, 3.0f);
  expectBits(Vector2(0, 0).getMidpoint(Vector2(2, 4)), 1.0f, 2.0f);
  // a + (b - a) * 0.5 rounds differently from (a + b) * 0.5 here.
  Vector2 a(1e8f, 0), b(-1e8f + 8, 0);
  expectBits(a.getMidpoint(b), a.x + (b.x - a.x) * 0.5f, 0.0f);
  EXPECT_NE(a.getMidpoint(b).x, (a.x + b.x) * 0.5f);

  Vector2 r(1, 0);
  r.rotateRad(Math::PI_2);
  expectBits(r, std::cos(Math::PI_2), std::sin(Math::PI_2));
  Vector2 d(2, 1);
  d.rotateDeg(90.0f);
  // The expected value repeats rotateDeg's float degree factor and rotation formula so that the
  // bits match.
  float s = std::sin(90.0f * 0.017453292f), c = std::cos(90.0f * 0.017453292f);
  expectBits(d, (2.0f * c) - (1.0f * s), (2.0f * s) + (1.0f * c));
}
