#include "b2dw/ShapeGeometry.h"

#include <cmath>

namespace b2dw {
namespace {

// Box2D's weld distance: points closer than this are merged by b2PolygonShape::Set.
constexpr float kWeldDistanceSquared = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);

// Box2D asserts an area above b2_epsilon; keep a margin so that rounding never decides.
constexpr float kMinArea = 4.0f * b2_epsilon;

// The area of a polygon as b2PolygonShape::ComputeMass sums it: triangles from the mean of the vertices.
float massArea(const b2Vec2* vs, int32 count) {
  b2Vec2 s(0.0f, 0.0f);
  for (int32 i = 0; i < count; ++i) {
    s += vs[i];
  }
  s *= 1.0f / count;
  float area = 0.0f;
  for (int32 i = 0; i < count; ++i) {
    b2Vec2 e1 = vs[i] - s;
    b2Vec2 e2 = i + 1 < count ? vs[i + 1] - s : vs[0] - s;
    area += 0.5f * b2Cross(e1, e2);
  }
  return area;
}

// The area as Box2D's centroid computation sums it: triangles from the first vertex.
float centroidArea(const b2Vec2* vs, int32 count) {
  b2Vec2 s = vs[0];
  float area = 0.0f;
  for (int32 i = 0; i < count; ++i) {
    b2Vec2 p1 = vs[0] - s;
    b2Vec2 p2 = vs[i] - s;
    b2Vec2 p3 = i + 1 < count ? vs[i + 1] - s : vs[0] - s;
    area += 0.5f * b2Cross(p2 - p1, p3 - p1);
  }
  return area;
}

bool hasSolidArea(const b2Vec2* vs, int32 count) {
  float a = massArea(vs, count);
  float c = centroidArea(vs, count);
  return std::isfinite(a) && std::isfinite(c) && a > kMinArea && c > kMinArea;
}

// The welding and gift wrapping of b2PolygonShape::Set, step for step, so that the hull checked here is
// the hull Box2D builds. Answers the number of hull vertices written to `hull`.
int32 convexHull(const b2Vec2* points, int32 count, b2Vec2* hull) {
  b2Vec2 ps[b2_maxPolygonVertices];
  int32 n = 0;
  for (int32 i = 0; i < count; ++i) {
    bool unique = true;
    for (int32 j = 0; j < n; ++j) {
      if (b2DistanceSquared(points[i], ps[j]) < kWeldDistanceSquared) {
        unique = false;
        break;
      }
    }
    if (unique) {
      ps[n++] = points[i];
    }
  }
  if (n < 3) {
    return 0;
  }

  int32 i0 = 0;
  float x0 = ps[0].x;
  for (int32 i = 1; i < n; ++i) {
    float x = ps[i].x;
    if (x > x0 || (x == x0 && ps[i].y < ps[i0].y)) {
      i0 = i;
      x0 = x;
    }
  }

  int32 order[b2_maxPolygonVertices];
  int32 m = 0;
  int32 ih = i0;
  for (;;) {
    if (m == b2_maxPolygonVertices) {
      return 0;
    }
    order[m] = ih;
    int32 ie = 0;
    for (int32 j = 1; j < n; ++j) {
      if (ie == ih) {
        ie = j;
        continue;
      }
      b2Vec2 r = ps[ie] - ps[order[m]];
      b2Vec2 v = ps[j] - ps[order[m]];
      float c = b2Cross(r, v);
      if (c < 0.0f) {
        ie = j;
      }
      if (c == 0.0f && v.LengthSquared() > r.LengthSquared()) {
        ie = j;
      }
    }
    ++m;
    ih = ie;
    if (ie == i0) {
      break;
    }
  }
  for (int32 i = 0; i < m; ++i) {
    hull[i] = ps[order[i]];
  }
  return m;
}

}  // namespace

float areaOf(const b2Fixture* fixture) {
  b2MassData data;
  fixture->GetShape()->ComputeMass(&data, 1.0f);
  return data.mass;
}

bool isFinite(const b2Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool setPolygon(b2PolygonShape& shape, const b2Vec2* points, int32 count) {
  int32 n = b2Min(count, b2_maxPolygonVertices);
  bool finite = true;
  for (int32 i = 0; i < n; ++i) {
    finite = finite && isFinite(points[i]);
  }
  b2Vec2 hull[b2_maxPolygonVertices];
  int32 m = finite && n >= 3 ? convexHull(points, n, hull) : 0;
  if (m < 3 || !hasSolidArea(hull, m)) {
    shape.SetAsBox(1.0f, 1.0f);
    return false;
  }
  shape.Set(points, n);
  return true;
}

bool setBox(b2PolygonShape& shape, float halfWidth, float halfHeight, const b2Vec2& centre, float angle) {
  float hx = std::fabs(halfWidth);
  float hy = std::fabs(halfHeight);
  if (std::isfinite(hx) && std::isfinite(hy) && isFinite(centre) && std::isfinite(angle)) {
    shape.SetAsBox(hx, hy, centre, angle);
    // Far from the origin the corners can round onto each other; check what Box2D will integrate.
    const b2Vec2* vs = shape.m_vertices;
    bool distinct = true;
    for (int32 i = 0; i < 4; ++i) {
      distinct = distinct && b2DistanceSquared(vs[i], vs[(i + 1) % 4]) >= kWeldDistanceSquared;
    }
    if (distinct && hasSolidArea(vs, 4)) {
      return true;
    }
  }
  shape.SetAsBox(1.0f, 1.0f);
  return false;
}

int32 loopPoints(const b2Vec2* points, int32 count, b2Vec2* out) {
  constexpr float kMinSquared = b2_linearSlop * b2_linearSlop;
  int32 n = 0;
  for (int32 i = 0; i < count; ++i) {
    if (!isFinite(points[i])) {
      return 0;
    }
    if (n == 0 || b2DistanceSquared(points[i], out[n - 1]) > kMinSquared) {
      out[n++] = points[i];
    }
  }
  while (n > 1 && b2DistanceSquared(out[n - 1], out[0]) <= kMinSquared) {
    --n;
  }
  return n;
}

}  // namespace b2dw
