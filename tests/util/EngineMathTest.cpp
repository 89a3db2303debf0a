/*
 * Checks the cocos2d Vec2, Vec3, Size and Rect results the program depends on, down to the bit
 * where rounding matters: constructors from two points, normalizing, angles, arithmetic including
 * division by zero, and edge handling with zero, tiny and NaN inputs. bits compares floats by
 * pattern, so -0 and one-unit differences show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "math/CCGeometry.h"
#include "math/Vec2.h"
#include "math/Vec3.h"

using cocos2d::Rect;
using cocos2d::Size;
using cocos2d::Vec2;
using cocos2d::Vec3;

namespace {
std::uint32_t bits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}
}  // namespace

TEST(EngineVec2, TwoPointConstructorLengthAndNormalize) {
  // The two-point form is end minus start: (4-1, 6-2) = (3,4), which has length 5.
  Vec2 v(Vec2(1, 2), Vec2(4, 6));
  EXPECT_EQ(v, Vec2(3, 4));
  EXPECT_EQ(v.length(), 5.0f);
  v.normalize();
  EXPECT_FLOAT_EQ(v.x, 0.6f);
  EXPECT_FLOAT_EQ(v.y, 0.8f);
  EXPECT_EQ(Vec2(3, 4).getNormalized(), v);
}

TEST(EngineVec2, NormalizeLeavesZeroUnitAndTinyVectorsAlone) {
  struct Case {
    Vec2 in;
  } cases[] = {{Vec2(0, 0)}, {Vec2(1, 0)}, {Vec2(0, -1)}, {Vec2(1e-38f, 0)}};
  for (const auto& c : cases) {
    Vec2 v = c.in;
    v.normalize();
    // Zero, already-unit and 1e-38 vectors all come back bit for bit unchanged.
    EXPECT_EQ(bits(v.x), bits(c.in.x));
    EXPECT_EQ(bits(v.y), bits(c.in.y));
  }
}

TEST(EngineVec2, AngleIsUnsigned) {
  const float halfPi = std::atan2(1.0f, 0.0f);
  // angle ignores direction: a quarter turn either way is pi/2.
  EXPECT_EQ(Vec2::angle(Vec2(1, 0), Vec2(0, -1)), halfPi);
  EXPECT_EQ(Vec2::angle(Vec2(1, 0), Vec2(0, 1)), halfPi);
  EXPECT_FLOAT_EQ(Vec2::angle(Vec2(1, 0), Vec2(-1, 0)), 3.14159265f);
  // Parallel vectors: the 1e-37 bias keeps atan2 off (0, 0) and the result is 0, not nan.
  EXPECT_EQ(Vec2::angle(Vec2(2, 0), Vec2(3, 0)), std::atan2(1e-37f, 6.0f));
  EXPECT_EQ(Vec2(0, 2).getAngle(), halfPi);
  // getAngle with an argument is signed, so (1,0) to (0,-3) is -pi/2.
  EXPECT_FLOAT_EQ(Vec2(1, 0).getAngle(Vec2(0, -3)), -halfPi);
  EXPECT_EQ(Vec2(1, 0).getAngle(Vec2(5, 0)), 0.0f);
}

TEST(EngineVec2, ArithmeticAndNegation) {
  Vec2 a(1, 2);
  a += Vec2(2, 3);
  EXPECT_EQ(a, Vec2(3, 5));
  a -= Vec2(1, 1);
  EXPECT_EQ(a, Vec2(2, 4));
  a *= 0.5f;
  EXPECT_EQ(a, Vec2(1, 2));
  a /= 4.0f;
  EXPECT_EQ(a, Vec2(0.25f, 0.5f));
  EXPECT_EQ(Vec2(140, 70) / 70.0f, Vec2(2, 1));
  EXPECT_EQ(Vec2(1, 0.5f) * 70.0f, Vec2(70, 35));
  EXPECT_EQ(2.0f * Vec2(1, 3), Vec2(2, 6));
  Vec2 n = -Vec2(0, 1);
  EXPECT_EQ(bits(n.x), 0x80000000u);  // -0
  EXPECT_EQ(n.y, -1.0f);
  Vec2 q = Vec2(1, 0) / 0.0f;  // IEEE, no trap
  EXPECT_EQ(q.x, INFINITY);
  EXPECT_TRUE(std::isnan(q.y));
  EXPECT_EQ(Vec2(1, 1).distance(Vec2(4, 5)), 5.0f);
  EXPECT_EQ(Vec2(1, 2).dot(Vec2(3, 4)), 11.0f);
  // cross is x1*y2 - y1*x2: 1*4 - 2*3 = -2.
  EXPECT_EQ(Vec2(1, 2).cross(Vec2(3, 4)), -2.0f);
  EXPECT_EQ(Vec2(0, 0).lerp(Vec2(4, 8), 0.25f), Vec2(1, 2));
}

TEST(EngineVec2, RotateAboutPointCounterClockwise) {
  Vec2 v(2, 1);
  // Rotating (2,1) about (1,1) by a quarter turn moves the offset (1,0) to (0,1), giving (1,2); a
  // tolerance is used because the turn is not exact in float.
  v.rotate(Vec2(1, 1), std::atan2(1.0f, 0.0f));
  EXPECT_NEAR(v.x, 1.0f, 1e-6f);
  EXPECT_NEAR(v.y, 2.0f, 1e-6f);
  Vec2 w(1, 0);
  w.rotate(Vec2::ZERO, std::atan2(1.0f, 0.0f));
  EXPECT_NEAR(w.x, 0.0f, 1e-6f);
  EXPECT_NEAR(w.y, 1.0f, 1e-6f);
}

TEST(EngineVec2, Constants) {
  EXPECT_EQ(Vec2::ZERO, Vec2(0, 0));
  EXPECT_EQ(Vec2::ONE, Vec2(1, 1));
  EXPECT_EQ(Vec2::ANCHOR_MIDDLE, Vec2(0.5f, 0.5f));
  EXPECT_EQ(Vec2::ANCHOR_TOP_RIGHT, Vec2(1, 1));
  EXPECT_EQ(Vec2::ANCHOR_MIDDLE_BOTTOM, Vec2(0.5f, 0));
}

TEST(EngineVec3, LengthCountsAllThreeComponents) {
  Vec3 v(1, 2, 2);
  EXPECT_EQ(v.length(), 3.0f);
  // Two-point Vec3 is also end minus start; length and distance use all three components, e.g.
  // (2,3,6) is 7 from the origin.
  EXPECT_EQ(Vec3(Vec3(1, 1, 1), Vec3(2, 3, 4)), Vec3(1, 2, 3));
  EXPECT_EQ(Vec3(0, 0, 0).distance(Vec3(2, 3, 6)), 7.0f);
  Vec3 z;
  z.normalize();
  EXPECT_EQ(z, Vec3::ZERO);
  Vec3 n = Vec3(0, 3, 4).getNormalized();
  EXPECT_FLOAT_EQ(n.y, 0.6f);
  EXPECT_FLOAT_EQ(n.z, 0.8f);
  EXPECT_EQ(Vec3(2, 4, 6) / 2.0f, Vec3(1, 2, 3));
  EXPECT_EQ(-Vec3(1, 2, 3), Vec3(-1, -2, -3));
}

TEST(EngineGeometry, SizeArithmetic) {
  EXPECT_TRUE((Size(140, 70) / 70.0f).equals(Size(2, 1)));
  EXPECT_TRUE((Size(1, 0.5f) * 70.0f).equals(Size(70, 35)));
  EXPECT_TRUE((Size(1, 2) + Size(3, 4) - Size(1, 1)).equals(Size(3, 5)));
  EXPECT_EQ(Vec2(Size(3, 4)), Vec2(3, 4));
  EXPECT_TRUE(Size::ZERO.equals(Size()));
}

TEST(EngineGeometry, RectContainsPointOnAllEdges) {
  // Rect takes origin then size, so it spans y 102..1428 and x 0..720 with middle 360; every edge
  // counts as inside and NaN never does.
  Rect r(0, 102, 720, 1326);
  EXPECT_TRUE(r.containsPoint(Vec2(0, 102)));
  EXPECT_TRUE(r.containsPoint(Vec2(720, 1428)));
  EXPECT_TRUE(r.containsPoint(Vec2(720, 102)));
  EXPECT_FALSE(r.containsPoint(Vec2(-1, 500)));
  EXPECT_FALSE(r.containsPoint(Vec2(10, 101.9f)));
  EXPECT_FALSE(r.containsPoint(Vec2(NAN, 500)));
  EXPECT_EQ(r.getMidX(), 360.0f);
  EXPECT_EQ(r.getMaxY(), 1428.0f);
}

TEST(EngineGeometry, RectEqualsIsWithinTolerance) {
  EXPECT_TRUE(Rect().equals(Rect::ZERO));
  EXPECT_TRUE(Rect(0, 0, 1e-7f, 0).equals(Rect::ZERO));
  // A difference of 1e-7 still counts as equal but 1e-5 and 2e-6 do not, so the tolerance lies
  // between them.
  EXPECT_FALSE(Rect(0, 0, 1e-5f, 0).equals(Rect::ZERO));
  EXPECT_FALSE(Rect(0, 2e-6f, 0, 0).equals(Rect::ZERO));
  // Rectangles that share only an edge intersect.
  EXPECT_TRUE(Rect(0, 0, 1, 1).intersectsRect(Rect(1, 0, 1, 1)));
  EXPECT_FALSE(Rect(0, 0, 1, 1).intersectsRect(Rect(1.5f, 0, 1, 1)));
}
