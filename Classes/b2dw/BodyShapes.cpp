#include <cmath>

#include "b2dw/Body.h"
#include "b2dw/Convert.h"
#include "b2dw/ShapeGeometry.h"
#include "b2dw/ShapeRecord.h"

namespace b2dw {
namespace {

// Box2D asserts on a density that is negative or not finite.
bool isValidDensity(float density) { return std::isfinite(density) && density >= 0.0f; }

// The density that gives a shape `mass`; a shape without area takes none.
float densityFor(float mass, float area) { return area > 0.0f ? mass / area : 0.0f; }

// How much of the summed inertia must survive centring on the centre of mass; below this Box2D's own
// float sums may cancel to nothing, which its build aborts on.
constexpr float kMinCentredInertia = 1e-6f;

// Filter data of a chain loop's twin while the loop is a sensor: it then meets nothing, so that sensor
// reports come through the loop alone.
b2Filter inertFilter() {
  b2Filter filter;
  filter.categoryBits = 0;
  filter.maskBits = 0;
  filter.groupIndex = 0;
  return filter;
}

}  // namespace

// ---- Shape walk ----

b2Fixture* Body::shapeAt(int32_t index) const {
  b2Fixture* found = nullptr;
  int32_t i = 0;
  forEachShape([&](b2Fixture* f) {
    if (i++ == index) {
      found = f;
    }
  });
  return found;
}

int32_t Body::shapeCount() const {
  int32_t count = 0;
  forEachShape([&](b2Fixture*) { ++count; });
  return count;
}

int32_t Body::shapeIndexOf(const b2Fixture* fixture) const {
  if (body_ == nullptr) {
    return -1;
  }
  int32_t index = -1;
  for (const b2Fixture* f = body_->GetFixtureList(); f != nullptr; f = f->GetNext()) {
    if (!ShapeRecord::of(f).isTwin) {
      ++index;
    }
    if (f == fixture) {
      return index;
    }
  }
  return -1;
}

void Body::syncTwin(b2Fixture* fixture) {
  if (b2Fixture* twin = twinOf(fixture)) {
    twin->SetFilterData(fixture->IsSensor() ? inertFilter() : fixture->GetFilterData());
    twin->SetFriction(fixture->GetFriction());
  }
}

// ---- Making shapes ----

b2Fixture* Body::createFixture(const b2Shape& shape, const ShapeInfo& info) {
  b2FixtureDef def;
  def.shape = &shape;
  def.friction = info.friction;
  def.restitution = info.restitution;
  // Made without mass so that Box2D does not reset the mass data before the density rule has checked it.
  def.density = 0.0f;
  def.isSensor = info.isSensor;
  int32_t category = info.categoryBit != 0 ? info.categoryBit : info_.categoryBit;
  def.filter.categoryBits = static_cast<uint16>(category);
  def.filter.maskBits = static_cast<uint16>(0xFFFF & ~info.ignoreCategoryBits);
  def.filter.groupIndex = static_cast<int16>(info.groupIndex);
  b2Fixture* fixture = body_->CreateFixture(&def);
  fixture->SetDensity(1.0f);

  forEachShape([](b2Fixture* f) {
    ShapeRecord record = ShapeRecord::of(f);
    record.restoreMask = f->GetFilterData().maskBits;
    record.storeIn(f);
  });
  ShapeRecord record;
  record.category = def.filter.categoryBits;
  record.restoreMask = def.filter.maskBits;
  record.storeIn(fixture);
  return fixture;
}

// The new shape weighs `mass` kilograms. A density that cannot be used leaves the shape at the density
// it was made with, and a mass Box2D cannot place leaves the shape without mass.
void Body::applyDensityRule(b2Fixture* fixture, float mass) {
  float density = densityFor(mass, areaOf(fixture));
  if (!isValidDensity(density)) {
    density = fixture->GetDensity();
  }
  if (!changeDensity(fixture, density)) {
    changeDensity(fixture, 0.0f);
  }
}

void Body::addCircleShape(float radius, const zem::Vector2& centre, const ShapeInfo& info) {
  if (body_ == nullptr || !std::isfinite(radius) || radius < 0.0f || !isFinite(toB2(centre))) {
    return;
  }
  b2CircleShape shape;
  shape.m_radius = radius;
  shape.m_p = toB2(centre);
  b2Fixture* fixture = createFixture(shape, info);
  shapeBounds_.mergeAssign(zem::Vector2(centre.x - radius, centre.y - radius));
  shapeBounds_.mergeAssign(zem::Vector2(centre.x + radius, centre.y + radius));
  applyDensityRule(fixture, info.mass);
}

void Body::addRectShape(const zem::Vector2& size, const zem::Vector2& centre, const ShapeInfo& info) {
  addRectShape(size, centre, 0.0f, info);
}

void Body::addRectShape(const zem::Vector2& size, const zem::Vector2& centre, float angle, const ShapeInfo& info) {
  if (body_ == nullptr) {
    return;
  }
  b2PolygonShape shape;
  if (setBox(shape, size.x * 0.5f, size.y * 0.5f, toB2(centre), angle)) {
    shapeBounds_.mergeAssign(zem::Aabb2(centre, size.x, size.y));
  } else {
    shapeBounds_.mergeAssign(zem::Aabb2(zem::Vector2(), 2.0f, 2.0f));
  }
  applyDensityRule(createFixture(shape, info), info.mass);
}

void Body::addEdgeShape(const zem::Vector2& start, const zem::Vector2& end, const ShapeInfo& info) {
  b2Vec2 a = toB2(start);
  b2Vec2 b = toB2(end);
  // Box2D's collision needs an edge with a direction.
  if (body_ == nullptr || !isFinite(a) || !isFinite(b) || b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop) {
    return;
  }
  b2EdgeShape shape;
  shape.SetTwoSided(a, b);
  b2Fixture* fixture = createFixture(shape, info);
  shapeBounds_.mergeAssign(start);
  shapeBounds_.mergeAssign(end);
  applyDensityRule(fixture, info.mass);
}

void Body::clearShapeVertex() { vertexList_.clear(); }

void Body::addShapeVertex(const zem::Vector2& point) { vertexList_.push(toB2(point)); }

void Body::addPolygonShape(const ShapeInfo& info) {
  if (body_ == nullptr) {
    return;
  }
  b2PolygonShape shape;
  setPolygon(shape, vertexList_.begin(), vertexList_.count());
  applyDensityRule(createFixture(shape, info), info.mass);
}

// A loop in Box2D collides on one side only; a twin with the reverse winding gives it the other side.
void Body::addChainShape(const ShapeInfo& info) {
  b2Vec2 points[kMaxVertices];
  int32 count = loopPoints(vertexList_.begin(), vertexList_.count(), points);
  if (body_ == nullptr || count < 3) {
    return;
  }
  b2Vec2 reversed[kMaxVertices];
  for (int32 i = 0; i < count; ++i) {
    reversed[i] = points[count - 1 - i];
  }
  b2ChainShape twinShape;
  twinShape.CreateLoop(reversed, count);
  b2FixtureDef twinDef;
  twinDef.shape = &twinShape;
  twinDef.friction = info.friction;
  twinDef.restitution = info.restitution;
  twinDef.density = 0.0f;
  ShapeRecord twinRecord;
  twinRecord.isTwin = true;
  twinRecord.storeIn(body_->CreateFixture(&twinDef));

  b2ChainShape shape;
  shape.CreateLoop(points, count);
  b2Fixture* fixture = createFixture(shape, info);
  syncTwin(fixture);
  applyDensityRule(fixture, info.mass);
}

// ---- Mass ----

// Whether b2Body::ResetMassData accepts the shapes at these densities. It sums as Box2D does; a tiny
// shape far from the body origin leaves no inertia about the centre of mass, which Box2D aborts on.
template <class Density>
bool Body::massIsPlaceable(Density density, bool fixedRotation) const {
  if (body_->GetType() != b2_dynamicBody || fixedRotation) {
    return true;
  }
  float mass = 0.0f;
  float inertia = 0.0f;
  b2Vec2 centre(0.0f, 0.0f);
  forEachShape([&](b2Fixture* f) {
    float d = density(f);
    if (d == 0.0f) {
      return;
    }
    b2MassData data;
    f->GetShape()->ComputeMass(&data, d);
    mass += data.mass;
    centre += data.mass * data.center;
    inertia += data.I;
  });
  if (mass > 0.0f) {
    centre *= 1.0f / mass;
  }
  if (!(inertia > 0.0f)) {
    return inertia == 0.0f;
  }
  float centred = inertia - mass * b2Dot(centre, centre);
  return centred > inertia * kMinCentredInertia;
}

template <class Density>
bool Body::changeDensities(Density density) {
  if (!massIsPlaceable(density, body_->IsFixedRotation())) {
    return false;
  }
  forEachShape([&](b2Fixture* f) { f->SetDensity(density(f)); });
  updateMass();
  return true;
}

bool Body::changeDensity(b2Fixture* fixture, float density) {
  return changeDensities([&](b2Fixture* f) { return f == fixture ? density : f->GetDensity(); });
}

void Body::updateMass() {
  resetMassData();
  contactInfo_.mass = body_->GetMass();
}

// Box2D 2.4 leaves a dynamic body whose shapes have no mass at mass 0, and such a body neither falls
// nor takes impulses; bodies here weigh 1 kg then, centred on their origin, as the scripts expect.
void Body::resetMassData() {
  body_->ResetMassData();
  if (body_->GetType() == b2_dynamicBody && body_->GetMass() == 0.0f) {
    b2MassData unit;
    unit.mass = 1.0f;
    unit.center.SetZero();
    unit.I = 0.0f;
    body_->SetMassData(&unit);
  }
}

void Body::resetDensity(int32_t index, float density) {
  b2Fixture* fixture = shapeAt(index);
  if (fixture != nullptr && isValidDensity(density)) {
    changeDensity(fixture, density);
  }
}

void Body::resetNewestDensity(int32_t count, float density) {
  if (body_ != nullptr && isValidDensity(density)) {
    changeDensities([&](b2Fixture* f) { return shapeIndexOf(f) < count ? density : f->GetDensity(); });
  }
}

void Body::resetMass(float mass) {
  float area = 0.0f;
  forEachShape([&](b2Fixture* f) { area += areaOf(f); });
  float density = densityFor(mass, area);
  if (body_ != nullptr && isValidDensity(density)) {
    changeDensities([density](b2Fixture*) { return density; });
  }
}

void Body::resetMass(int32_t index, float mass) {
  b2Fixture* fixture = shapeAt(index);
  if (fixture == nullptr) {
    return;
  }
  float density = densityFor(mass, areaOf(fixture));
  if (isValidDensity(density)) {
    changeDensity(fixture, density);
  }
}

float Body::density(int32_t index) const {
  const b2Fixture* fixture = shapeAt(index);
  return fixture != nullptr ? fixture->GetDensity() : 0.0f;
}

float Body::friction(int32_t index) const {
  const b2Fixture* fixture = shapeAt(index);
  return fixture != nullptr ? fixture->GetFriction() : 0.0f;
}

void Body::resetFriction(int32_t index, float friction) {
  if (b2Fixture* fixture = shapeAt(index)) {
    fixture->SetFriction(friction);
    syncTwin(fixture);
  }
}

float Body::mass() const { return body_ != nullptr ? body_->GetMass() : 0.0f; }

float Body::massAll() const { return mass(); }

zem::Vector2 Body::size(bool withPosition) const {
  zem::Vector2 size = shapeBounds_.size();
  if (withPosition) {
    size = size + position() - shapeBounds_.center();
  }
  return size;
}

// Fixed rotation leaves the inertia out of the mass data; giving it back must not make Box2D abort.
void Body::setFixedRotation(bool fixed) {
  if (body_ == nullptr) {
    return;
  }
  if (!fixed && !massIsPlaceable([](b2Fixture* f) { return f->GetDensity(); }, false)) {
    return;
  }
  // Box2D resets the mass data here.
  body_->SetFixedRotation(fixed);
  resetMassData();
}

}  // namespace b2dw
