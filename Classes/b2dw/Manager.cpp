#include "b2dw/Manager.h"

#include "b2dw/Body.h"
#include "b2dw/ContactBodyArray.h"
#include "b2dw/Convert.h"
#include "b2dw/ShapeGeometry.h"

#include <algorithm>
#include <cstddef>
#include <cmath>

namespace b2dw {

Manager* Manager::New() { return new Manager(); }

void Manager::Delete(Manager* manager) { delete manager; }

Manager::Manager() : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.8f))) {
  world_->SetAllowSleeping(true);
  world_->SetContinuousPhysics(true);
  world_->SetContactListener(&contactListener_);
  timeStep_ = kTimeStep;
  registerInstance(this);
}

Manager::~Manager() {
  // Bodies and arrays the script has not deleted yet lose their Box2D parts with the world; they must
  // neither reach it nor name bodies that are freed here.
  forEachBody([](Body& body) { body.detachFromWorld(); });
  freeRetiredBodies(true);
  for (ContactBodyArray* array : contactBodyArrays_) {
    array->detachFromManager();
  }
  world_.reset();
}

template <class Visit>
void Manager::forEachBody(Visit visit) {
  for (b2Body* b = world_->GetBodyList(); b != nullptr; b = b->GetNext()) {
    if (Body* body = Body::of(b)) {
      visit(*body);
    }
  }
}

void Manager::step() {
  forEachBody([](Body& body) { body.clearContactResults(); });
  freeRetiredBodies(false);
  timeStep_ = kTimeStep;
  world_->Step(timeStep_, kVelocityIterations, kPositionIterations);
}

void Manager::reflectNode() {
  forEachBody([](Body& body) { body.reflectNode(); });
}

// There is no debug drawing; the switch is accepted for the scripts that set it.
void Manager::setEnableDebugDraw(bool) {}

void Manager::setPause(bool pause) { setPause(0xFFFF, pause); }

void Manager::setPause(int32_t mask, bool pause) {
  if (pause == isPause_) {
    return;
  }
  forEachBody([mask, pause](Body& body) {
    if ((body.shapeCategory() & mask) != 0) {
      body.setPause(pause);
    }
  });
  for (ContactBodyArray* array : contactBodyArrays_) {
    array->clear();
  }
  isPause_ = pause;
}

int32_t Manager::uniqueGroupIndex(bool negative) {
  ++groupCounter_;
  return negative ? -groupCounter_ : groupCounter_;
}

void Manager::setGravity(const zem::Vector2& gravity) {
  if (isFinite(toB2(gravity))) {
    world_->SetGravity(toB2(gravity));
  }
}

zem::Vector2 Manager::gravity() const { return toZem(world_->GetGravity()); }

b2Body* Manager::createBody(const zem::Vector2& position, int32_t type, const BodyInfo& info) {
  // Box2D aborts on a body definition that is not finite.
  if (!isFinite(toB2(position)) || !std::isfinite(info.angle)) {
    return nullptr;
  }
  b2BodyDef def;
  def.type = static_cast<b2BodyType>(type);
  def.position = toB2(position);
  def.angle = info.angle;
  def.angularDamping = kDefaultAngularDamping;
  def.gravityScale = info.isIgnoreGravity ? 0.0f : 1.0f;
  def.allowSleep = !info.isNoSleep;
  def.fixedRotation = info.isFixedRotation;
  def.enabled = false;
  return world_->CreateBody(&def);
}

void Manager::destroyBody(b2Body* body) { world_->DestroyBody(body); }

// No fixed limit: an array left out would keep naming bodies after they are freed.
void Manager::addContactBodyArray(ContactBodyArray* array) { contactBodyArrays_.push_back(array); }

void Manager::removeContactBodyArray(ContactBodyArray* array) {
  auto found = std::find(contactBodyArrays_.begin(), contactBodyArrays_.end(), array);
  if (found != contactBodyArrays_.end()) {
    contactBodyArrays_.erase(found);
  }
}

void Manager::removeBodyFromContactBodyArrays(const Body* body) {
  for (ContactBodyArray* array : contactBodyArrays_) {
    array->removeBody(body);
  }
}

void Manager::retireBody(Body* body) { retiredBodies_.push_back({body, 2}); }

// The first step clears the results that name a retired body; at the second it leaves every array.
void Manager::freeRetiredBodies(bool all) {
  size_t kept = 0;
  for (RetiredBody& retired : retiredBodies_) {
    if (all || --retired.stepsLeft == 0) {
      for (ContactBodyArray* array : contactBodyArrays_) {
        array->forgetBody(retired.body);
      }
      delete retired.body;
    } else {
      retiredBodies_[kept++] = retired;
    }
  }
  retiredBodies_.resize(kept);
}

}  // namespace b2dw
