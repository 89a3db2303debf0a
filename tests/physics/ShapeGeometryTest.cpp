/*
 * Checks three geometry helpers that turn user points into Box2D shapes: setPolygon and setBox
 * either use the input and return true, or write Box2D's SetAsBox(1, 1) square and return false,
 * and loopPoints copies out chain points, leaving out points that close on a neighbour. Each table
 * test runs its cases under SCOPED_TRACE so a failure names its case. The last test feeds
 * thousands of random, nearly degenerate point sets to setPolygon and requires a positive mass
 * every time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "b2dw/ShapeGeometry.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Compares each vertex exactly and in order with a fresh SetAsBox(1, 1), so a box of the same size
// with vertices in another order or slightly off does not count as the fallback.
bool isFallbackBox(const b2PolygonShape& shape) {
  b2PolygonShape box;
  box.SetAsBox(1.0f, 1.0f);
  if (shape.m_count != box.m_count) {
    return false;
  }
  for (int i = 0; i < box.m_count; ++i) {
    if (shape.m_vertices[i].x != box.m_vertices[i].x || shape.m_vertices[i].y != box.m_vertices[i].y) {
      return false;
    }
  }
  return true;
}

// `used` is the expected return of setPolygon; `hullCount` is the expected vertex count, which is
// 4 for every case that falls back, because the fallback is a four-corner box.
struct PolygonCase {
  const char* name;
  std::vector<b2Vec2> points;
  bool used;
  int hullCount;
};

// In the nine-point case only eight points are taken, so the far point (5, 5), which would
// otherwise swallow most of the octagon, is left out and all eight ring points remain.
TEST(ShapeGeometry, PolygonsAreUsedOrFallBackToTheTwoMetreBox) {
  const PolygonCase cases[] = {
      {"triangle", {{0, 0}, {1, 0}, {0, 1}}, true, 3},
      {"square given clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true, 4},
      {"hull drops the inner point", {{0, 0}, {2, 0}, {0, 2}, {0.5f, 0.5f}}, true, 3},
      {"nine points: the ninth is not used", {{1, 0}, {0.7f, 0.7f}, {0, 1}, {-0.7f, 0.7f}, {-1, 0}, {-0.7f, -0.7f},
                                              {0, -1}, {0.7f, -0.7f}, {5, 5}}, true, 8},
      {"no points", {}, false, 4},
      {"two points", {{0, 0}, {1, 0}}, false, 4},
      {"three points on a line", {{0, 0}, {1, 0}, {2, 0}}, false, 4},
      {"points welded together", {{0, 0}, {0.001f, 0}, {0, 0.001f}}, false, 4},
      {"a sliver without area", {{0, 0}, {1, 0}, {0.5f, 1e-7f}}, false, 4},
      {"not a number", {{0, 0}, {1, 0}, {kNaN, 1}}, false, 4},
      {"infinite", {{0, 0}, {1, 0}, {0, kInf}}, false, 4},
      {"far out, rounding onto one point", {{1e8f, 1e8f}, {1e8f + 1, 1e8f}, {1e8f, 1e8f + 1}}, false, 4},
  };
  for (const PolygonCase& c : cases) {
    SCOPED_TRACE(c.name);
    b2PolygonShape shape;
    EXPECT_EQ(b2dw::setPolygon(shape, c.points.data(), static_cast<int32>(c.points.size())), c.used);
    EXPECT_EQ(shape.m_count, c.hullCount);
    EXPECT_EQ(isFallbackBox(shape), !c.used);
    // Validate checks the stored polygon for convexity, so each case must also leave a shape that
    // Box2D accepts.
    EXPECT_TRUE(shape.Validate());
  }
}

struct BoxCase {
  const char* name;
  float hx, hy;
  b2Vec2 centre;
  float angle;
  bool used;
};

// Every case must end with positive mass, the fallback included, so a refused box never leaves a
// shape of zero area.
TEST(ShapeGeometry, BoxesWithoutAreaOrFiniteInputFallBack) {
  const BoxCase cases[] = {
      {"plain", 0.5f, 0.25f, {0, 0}, 0, true},
      {"turned and moved", 1, 2, {3, -4}, 0.3f, true},
      {"negative size counts as its size", -1, -2, {0, 0}, 0, true},
      {"no width", 0, 1, {0, 0}, 0, false},
      {"thinner than Box2D's weld distance", 0.001f, 1, {0, 0}, 0, false},
      {"not a number", kNaN, 1, {0, 0}, 0, false},
      {"infinite centre", 1, 1, {kInf, 0}, 0, false},
      {"infinite angle", 1, 1, {0, 0}, kInf, false},
      {"corners that round onto each other far out", 0.01f, 0.01f, {1e6f, 1e6f}, 0.1f, false},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    b2PolygonShape shape;
    EXPECT_EQ(b2dw::setBox(shape, c.hx, c.hy, c.centre, c.angle), c.used);
    EXPECT_EQ(isFallbackBox(shape), !c.used);
    b2MassData mass;
    shape.ComputeMass(&mass, 1.0f);
    EXPECT_GT(mass.mass, 0.0f);
  }
  // A negative size is taken as its absolute value: half-extents 1 and 2 give a 2 by 4 box, and
  // area 8 at density 1 gives mass 8.
  b2PolygonShape negative;
  b2dw::setBox(negative, -1, -2, b2Vec2(0, 0), 0);
  b2MassData mass;
  negative.ComputeMass(&mass, 1.0f);
  EXPECT_FLOAT_EQ(mass.mass, 8.0f);
}

TEST(ShapeGeometry, LoopPointsDropPointsThatCloseOnTheirNeighbour) {
  struct Case {
    const char* name;
    std::vector<b2Vec2> points;
    // `kept` is the number of points written to `out`; a non-finite point makes the whole input
    // give 0 rather than dropping only that point.
    int kept;
  };
  const Case cases[] = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 4},
      {"repeated point", {{0, 0}, {1, 0}, {1, 0.001f}, {1, 1}, {0, 1}}, 4},
      {"last point back on the first", {{0, 0}, {1, 0}, {1, 1}, {0, 0.002f}}, 3},
      {"closing point given twice", {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {0, 0}}, 3},
      {"all on one spot", {{2, 2}, {2, 2}, {2.001f, 2}}, 1},
      {"two points", {{0, 0}, {1, 0}}, 2},
      {"not finite", {{0, 0}, {1, 0}, {kNaN, 1}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Large enough for every case here, since no case has more than five points.
    b2Vec2 out[24];
    EXPECT_EQ(b2dw::loopPoints(c.points.data(), static_cast<int32>(c.points.size()), out), c.kept);
  }
}

// Whatever the points, the polygon handed to Box2D must be one its assertions accept.
TEST(ShapeGeometry, RandomNearDegeneratePolygonsNeverReachBox2DAssertions) {
  // A fixed seed makes every run see the same 20000 point sets, so a failing round can be
  // replayed.
  std::mt19937 random(12345);
  std::uniform_real_distribution<float> spread(-1.0f, 1.0f);
  for (int round = 0; round < 20000; ++round) {
    // Scale cycles through 10^-5 up to 10^3: round % 9 equal to 0 gives 1e-5 and equal to 8 gives
    // 1000.
    float scale = std::pow(10.0f, static_cast<float>(round % 9) - 5.0f);
    // The x offset is 0 or up to about ±1000 or ±2000, depending on round % 3, so small shapes far
    // from the origin lose precision to rounding.
    b2Vec2 offset(spread(random) * 1000.0f * static_cast<float>(round % 3), spread(random));
    // From 3 up to 8 points, which never overruns `points[8]`.
    int count = 3 + round % 6;
    b2Vec2 points[8];
    for (int i = 0; i < count; ++i) {
      // Every other round the points lie on a line, give or take rounding.
      float t = spread(random);
      // On even rounds every point lies on a line of slope 0.5 through the offset, so only
      // rounding can give it area.
      points[i] = round % 2 == 0 ? b2Vec2(offset.x + t * scale, offset.y + t * scale * 0.5f)
                                 : b2Vec2(offset.x + t * scale, offset.y + spread(random) * scale);
    }
    b2PolygonShape shape;
    // The return value is ignored: whether the points are used or replaced by the box, the shape
    // must pass ComputeMass without tripping Box2D's assertions.
    b2dw::setPolygon(shape, points, count);
    b2MassData mass;
    shape.ComputeMass(&mass, 1.0f);
    ASSERT_GT(mass.mass, 0.0f);
  }
}

}  // namespace
