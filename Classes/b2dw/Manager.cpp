#include "b2dw/Manager.h"

#include "b2dw/Body.h"
#include "b2dw/Convert.h"
#include "b2dw/ShapeGeometry.h"

#include <cmath>

namespace b2dw {

Manager* Manager::New() { return new Manager(); }

void Manager::Delete(Manager* manager) { delete manager; }

Manager::Manager() : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.8f))) {
  world_->SetAllowSleeping(true);
  world_->SetContinuousPhysics(true);
  timeStep_ = kTimeStep;
  registerInstance(this);
}

Manager::~Manager() {
  // Bodies the script has not deleted yet lose their Box2D parts with the world; they must not reach it.
  forEachBody([](Body& body) { body.detachFromWorld(); });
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

}  // namespace b2dw
