#include "b2dw/Body.h"
#include "b2dw/Convert.h"

// Box queries read the boxes Box2D keeps for the shapes in its broad phase (child 0 of each shape). They
// exist only while the body is active; an inactive body, or one without the shape asked for, answers zero.

namespace b2dw {
namespace {

b2Vec2 middleOfTop(const b2AABB& box) { return b2Vec2(0.5f * (box.lowerBound.x + box.upperBound.x), box.upperBound.y); }

b2Vec2 middleOfBottom(const b2AABB& box) {
  return b2Vec2(0.5f * (box.lowerBound.x + box.upperBound.x), box.lowerBound.y);
}

}  // namespace

zem::Vector2 Body::highestPos() const {
  const b2AABB* best = nullptr;
  if (isActive()) {
    forEachShape([&](b2Fixture* f) {
      const b2AABB& box = f->GetAABB(0);
      if (best == nullptr || box.upperBound.y > best->upperBound.y) {
        best = &box;
      }
    });
  }
  return best != nullptr ? toZem(middleOfTop(*best)) : zem::Vector2();
}

zem::Vector2 Body::lowestPos() const {
  const b2AABB* best = nullptr;
  if (isActive()) {
    forEachShape([&](b2Fixture* f) {
      const b2AABB& box = f->GetAABB(0);
      if (best == nullptr || box.lowerBound.y < best->lowerBound.y) {
        best = &box;
      }
    });
  }
  return best != nullptr ? toZem(middleOfBottom(*best)) : zem::Vector2();
}

zem::Aabb2 Body::bodyAabb() const {
  b2AABB all = {b2Vec2(0.0f, 0.0f), b2Vec2(0.0f, 0.0f)};
  bool any = false;
  if (isActive()) {
    forEachShape([&](b2Fixture* f) {
      if (any) {
        all.Combine(f->GetAABB(0));
      } else {
        all = f->GetAABB(0);
        any = true;
      }
    });
  }
  return any ? toZem(all) : zem::Aabb2();
}

zem::Aabb2 Body::shapeAabb(int32_t index) const {
  const b2Fixture* fixture = isActive() ? shapeAt(index) : nullptr;
  return fixture != nullptr ? toZem(fixture->GetAABB(0)) : zem::Aabb2();
}

zem::Vector2 Body::shapeCenter() const { return bodyAabb().center(); }

// Shapes `from` to `to` - 1, merged; shapes beyond the body's last are left out.
zem::Vector2 Body::shapesCenter(int32_t from, int32_t to) const {
  if (!isActive() || shapeAt(from) == nullptr) {
    return zem::Vector2();
  }
  b2AABB merged = shapeAt(from)->GetAABB(0);
  int32_t i = 0;
  forEachShape([&](b2Fixture* f) {
    if (i > from && i < to) {
      merged.Combine(f->GetAABB(0));
    }
    ++i;
  });
  return toZem(merged.GetCenter());
}

}  // namespace b2dw
