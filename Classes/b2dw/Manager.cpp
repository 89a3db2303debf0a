#include "b2dw/Manager.h"

#include "b2dw/Body.h"
#include "b2dw/BodyWatcher.h"
#include "b2dw/ContactBodyArray.h"
#include "b2dw/Convert.h"
#include "b2dw/JointBase.h"
#include "b2dw/ShapeGeometry.h"

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <initializer_list>

namespace b2dw {

Manager* Manager::New() { return new Manager(); }

void Manager::Delete(Manager* manager) { delete manager; }

Manager::Manager() : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.8f))) {
  world_->SetAllowSleeping(true);
  world_->SetContinuousPhysics(true);
  world_->SetContactListener(&contactListener_);
  timeStep_ = kTimeStep;
  registerInstance(this);
  // Arrays made before this manager, or kept from a manager deleted since, learn of its bodies too.
  for (ContactBodyArray* array : ContactBodyArray::liveArrays()) {
    addContactBodyArray(array);
  }
}

Manager::~Manager() {
  // Bodies and arrays the script has not deleted yet lose their Box2D parts with the world; they must
  // neither reach it nor name bodies that are freed here.
  forEachBody([](Body& body) { body.detachFromWorld(); });
  freeRetiredBodies(true);
  for (ContactBodyArray* array : contactBodyArrays_) {
    array->detachFromManager();
  }
  BodyWatcher::tellManagerDeleted();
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
  for (b2Joint* j = world_->GetJointList(); j != nullptr; j = j->GetNext()) {
    if (JointBase* joint = JointBase::of(j)) {
      joint->updateSpring();
    }
  }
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

namespace {

bool canJoin(const b2Body* a, const b2Body* b) { return a != nullptr && b != nullptr && a != b; }

bool areFinite(std::initializer_list<zem::Vector2> points) {
  return std::all_of(points.begin(), points.end(), [](const zem::Vector2& p) { return isFinite(toB2(p)); });
}

}  // namespace

// The info's length replaces the anchor distance. A rigid joint holds it as both limits; a spring
// (frequency above 0) is free between them. Stiffness and damping come from the joint's spring.
b2Joint* Manager::createDistanceJoint(b2Body* a, b2Body* b, const DistanceJointInfo& info) {
  if (!canJoin(a, b) || !areFinite({info.anchor0, info.anchor1})) {
    return nullptr;
  }
  b2DistanceJointDef def;
  def.Initialize(a, b, toB2(info.anchor0), toB2(info.anchor1));
  def.length = info.length;
  if (info.frequencyHz > 0.0f) {
    def.minLength = 0.0f;
    def.maxLength = b2_maxFloat;
  } else {
    def.minLength = info.length;
    def.maxLength = info.length;
  }
  def.collideConnected = info.isCollide;
  return world_->CreateJoint(&def);
}

b2Joint* Manager::createPrismaticJoint(b2Body* a, b2Body* b, const PrismaticJointInfo& info) {
  if (!canJoin(a, b) || !areFinite({info.anchor, info.axis}) ||
      !isOrderedRange(info.lowerTranslation, info.upperTranslation)) {
    return nullptr;
  }
  b2PrismaticJointDef def;
  def.Initialize(a, b, toB2(info.anchor), toB2(info.axis));
  def.enableLimit = info.enableLimit;
  def.lowerTranslation = info.lowerTranslation;
  def.upperTranslation = info.upperTranslation;
  def.enableMotor = info.enableMotor;
  def.motorSpeed = info.motorSpeed;
  def.maxMotorForce = info.maxMotorTorque;
  def.collideConnected = info.isCollide;
  return world_->CreateJoint(&def);
}

b2Joint* Manager::createRevoluteJoint(b2Body* a, b2Body* b, const RevoluteJointInfo& info) {
  if (!canJoin(a, b) || !areFinite({info.anchor0})) {
    return nullptr;
  }
  b2RevoluteJointDef def;
  def.Initialize(a, b, toB2(info.anchor0));
  def.enableLimit = info.enableLimit;
  def.lowerAngle = info.lowerAngle;
  def.upperAngle = info.upperAngle;
  def.referenceAngle = info.referenceAngle;
  def.enableMotor = info.enableMotor;
  def.motorSpeed = info.motorSpeed;
  def.maxMotorTorque = info.maxMotorTorque;
  def.collideConnected = info.isCollide;
  return world_->CreateJoint(&def);
}

// Box2D 2.4 has no rope joint: a distance joint without stiffness whose upper limit alone acts is one.
b2Joint* Manager::createRopeJoint(b2Body* a, b2Body* b, const RopeJointInfo& info) {
  if (!canJoin(a, b) || !areFinite({info.anchor0, info.anchor1})) {
    return nullptr;
  }
  b2DistanceJointDef def;
  def.bodyA = a;
  def.bodyB = b;
  def.localAnchorA = a->GetLocalPoint(toB2(info.anchor0));
  def.localAnchorB = b->GetLocalPoint(toB2(info.anchor1));
  def.maxLength = b2Distance(toB2(info.anchor0), toB2(info.anchor1));
  def.length = def.maxLength;
  def.minLength = 0.0f;
  def.stiffness = 0.0f;
  def.damping = 0.0f;
  def.collideConnected = info.isCollide;
  return world_->CreateJoint(&def);
}

b2Joint* Manager::createWeldJoint(b2Body* a, b2Body* b, const WeldJointInfo& info) {
  if (!canJoin(a, b) || !areFinite({info.anchor})) {
    return nullptr;
  }
  b2WeldJointDef def;
  def.Initialize(a, b, toB2(info.anchor));
  def.referenceAngle = info.referenceAngle;
  def.collideConnected = info.isCollide;
  return world_->CreateJoint(&def);
}

b2Joint* Manager::createWheelJoint(b2Body* a, b2Body* b, const WheelJointInfo& info) {
  if (!canJoin(a, b) || !areFinite({info.anchor, info.axis})) {
    return nullptr;
  }
  b2WheelJointDef def;
  def.Initialize(a, b, toB2(info.anchor), toB2(info.axis));
  def.enableMotor = info.enableMotor;
  def.motorSpeed = info.motorSpeed;
  def.maxMotorTorque = info.maxMotorTorque;
  def.collideConnected = info.isCollide;
  return world_->CreateJoint(&def);
}

void Manager::destroyJoint(b2Joint* joint) { world_->DestroyJoint(joint); }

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
