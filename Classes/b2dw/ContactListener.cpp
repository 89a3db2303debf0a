#include "b2dw/ContactListener.h"

#include "b2dw/Body.h"
#include "b2dw/Convert.h"
#include "b2dw/ContactResult.h"
#include "b2dw/ShapeRecord.h"

namespace b2dw {
namespace {

// Where a shape is for a sensor report: the body origin plus the shape's centroid, not turned by the
// body's angle.
b2Vec2 shapePosition(const b2Fixture* fixture) {
  b2MassData data;
  fixture->GetMassData(&data);
  return fixture->GetBody()->GetPosition() + data.center;
}

zem::Vector2 normalTowards(const b2Vec2& from, const b2Vec2& to) {
  zem::Vector2 normal = toZem(to - from);
  if (normal.isZeroLoose()) {
    return zem::Vector2(0.0f, 1.0f);
  }
  normal.unitAssign();
  return normal;
}

int32_t categoryOf(const b2Fixture* fixture) { return fixture->GetFilterData().categoryBits; }

// Hands a sensor report to both bodies; nothing when neither shape is a sensor. A loop's hidden twin
// overlaps whatever its loop overlaps, so its sensor reports would count the loop twice.
void reportOverlap(b2Contact* contact, int32_t type) {
  b2Fixture* a = contact->GetFixtureA();
  b2Fixture* b = contact->GetFixtureB();
  if ((!a->IsSensor() && !b->IsSensor()) || ShapeRecord::of(a).isTwin || ShapeRecord::of(b).isTwin) {
    return;
  }
  Body* bodyA = Body::of(a->GetBody());
  Body* bodyB = Body::of(b->GetBody());
  if (bodyA == nullptr || bodyB == nullptr) {
    return;
  }
  zem::Vector2 pointA, pointB, normalA, normalB;
  if (type == ContactResult::kBegin) {
    b2Vec2 pA = shapePosition(a);
    b2Vec2 pB = shapePosition(b);
    pointA = toZem(pA);
    pointB = toZem(pB);
    normalA = normalTowards(pA, pB);
    normalB = normalTowards(pB, pA);
  }
  bodyA->onContact(ContactResult::make(bodyB, type, categoryOf(b), pointB, normalA, b->IsSensor(), 0.0f), a);
  bodyB->onContact(ContactResult::make(bodyA, type, categoryOf(a), pointA, normalB, a->IsSensor(), 0.0f), b);
}

}  // namespace

void ContactListener::BeginContact(b2Contact* contact) { reportOverlap(contact, ContactResult::kBegin); }

void ContactListener::EndContact(b2Contact* contact) { reportOverlap(contact, ContactResult::kEnd); }

void ContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
  b2Fixture* a = contact->GetFixtureA();
  b2Fixture* b = contact->GetFixtureB();
  Body* bodyA = Body::of(a->GetBody());
  Body* bodyB = Body::of(b->GetBody());
  if (bodyA == nullptr || bodyB == nullptr) {
    return;
  }
  b2WorldManifold manifold;
  contact->GetWorldManifold(&manifold);
  float best = 0.0f;
  int32 k = 0;
  for (int32 i = 0; i < impulse->count; ++i) {
    if (best < impulse->normalImpulses[i]) {
      best = impulse->normalImpulses[i];
      k = i;
    }
  }
  zem::Vector2 point = toZem(manifold.points[k]);
  zem::Vector2 normal = toZem(manifold.normal);
  bodyA->onContact(ContactResult::make(bodyB, ContactResult::kPostSolve, categoryOf(b), point, normal, b->IsSensor(), best), a);
  bodyB->onContact(
      ContactResult::make(bodyA, ContactResult::kPostSolve, categoryOf(a), point, zem::Vector2(-normal.x, -normal.y),
                          a->IsSensor(), best),
      b);
}

}  // namespace b2dw
