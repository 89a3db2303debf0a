/*
 * Wraps one Box2D body in the world the manager singleton owns. An initialised wrapper stores its
 * address in the Box2D user data so that contact code can map back to it. Removal goes through
 * leaveWorld, which warns the joint wrappers, destroys the Box2D body and drops contact data. The
 * update, pause and pause-active flags together decide whether the body is enabled. Motion setters
 * and appliers reject values that are not finite before they reach Box2D.
 */
#include "b2dw/Body.h"

#include <cmath>

#include "2d/CCNode.h"
#include "b2dw/BodyWatcher.h"
#include "b2dw/Convert.h"
#include "b2dw/Manager.h"
#include "b2dw/ShapeGeometry.h"
#include "b2dw/ShapeRecord.h"
#include "zem/Math.h"

namespace b2dw {

// Only allocates; the Box2D body exists once initForStaticObject or initForDynamicObject succeeds.
Body* Body::New() { return new Body(); }

// A body that may be named by contact results or arrays stays readable until the manager frees it.
void Body::Delete(Body* body) {
  if (body == nullptr) {
    return;
  }
  // Watchers hear of the deletion first, while the body still has its world and nodes.
  BodyWatcher::tellBodyDeleted(body);
  // A body never initialised, or already detached, has no Box2D body to retire, so it is freed at
  // once.
  if (body->body_ == nullptr) {
    delete body;
    return;
  }
  body->leaveWorld();
  body->unsetNode();
  // The wrapper goes to the manager rather than being deleted here, after its Box2D body and node
  // references are gone.
  getSingleton()->retireBody(body);
}

// Depends on init having stored the wrapper's address in the user data.
Body* Body::of(const b2Body* body) {
  return reinterpret_cast<Body*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

Body::Body() { contactInfo_.initSelf(); }

// Both calls do nothing when already done. For example, a retired body reaches here with body_
// null and no nodes.
Body::~Body() {
  leaveWorld();
  unsetNode();
}

void Body::leaveWorld() {
  if (body_ == nullptr) {
    return;
  }
  Manager* manager = getSingleton();
  // Wrappers are warned and the slots emptied before destroyBody, because destroying a Box2D body
  // also destroys its joints.
  forgetJoints();
  for (std::unique_ptr<JointBase>& slot : jointSlots_) {
    slot.reset();
  }
  manager->destroyBody(body_);
  body_ = nullptr;
  manager->removeBodyFromContactBodyArrays(this);
  contactResults_.clear();
}

// The results name bodies that the manager frees with the world.
void Body::detachFromWorld() {
  // No destroyBody here, since the manager frees the world's bodies itself. Unlike leaveWorld, the
  // joint slots keep their wrappers.
  forgetJoints();
  body_ = nullptr;
  contactResults_.clear();
}

// ---- Lifecycle and node link ----

void Body::initForStaticObject(const zem::Vector2& position, const BodyInfo& info) {
  init(position, b2_staticBody, info);
}

void Body::initForDynamicObject(const zem::Vector2& position, const BodyInfo& info) {
  init(position, b2_dynamicBody, info);
}

void Body::init(const zem::Vector2& position, int32_t type, const BodyInfo& info) {
  Manager* manager = getSingleton();
  // A second init would leave the first Box2D body in the world, still naming this wrapper.
  if (body_ != nullptr || manager == nullptr) {
    return;
  }
  // The info is kept even when createBody fails.
  info_ = info;
  body_ = manager->createBody(position, type, info);
  if (body_ == nullptr) {
    return;
  }
  // This is what Body::of reads back.
  body_->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(this);
  // A body made during a pause starts paused.
  if (manager->isPause()) {
    setPause(true);
  }
}

void Body::setNode(cocos2d::Node* node) { setNode(node, node); }

void Body::setNode(cocos2d::Node* positionNode, cocos2d::Node* rotationNode) {
  if (positionNode == nullptr || rotationNode == nullptr) {
    return;
  }
  linkNodes(positionNode, rotationNode);
  // The nodes take the body's current pose at once.
  reflectNode();
}

void Body::unsetNode() { linkNodes(nullptr, nullptr); }

// Linked nodes are retained so that a node the scene drops cannot leave the body pointing at freed memory.
void Body::linkNodes(cocos2d::Node* positionNode, cocos2d::Node* rotationNode) {
  // Retaining before releasing keeps a relinked node alive. Relinking a node at count 1 goes to 2,
  // then back to 1. Only positionNode is tested because callers pass both nodes or neither.
  if (positionNode != nullptr) {
    positionNode->retain();
    rotationNode->retain();
  }
  if (positionNode_.get() != nullptr) {
    positionNode_.get()->release();
    rotationNode_.get()->release();
  }
  positionNode_.set(positionNode);
  rotationNode_.set(rotationNode);
}

// There is no debug drawing; draw nodes are accepted and ignored.
void Body::setDrawNode(cocos2d::DrawNode*) {}

void Body::unsetDrawNode() {}

void Body::reflectNode() {
  if (body_ == nullptr || positionNode_.get() == nullptr) {
    return;
  }
  const b2Vec2& p = body_->GetPosition();
  positionNode_.get()->setPosition(zem::Math::MeterToPix(p.x), zem::Math::MeterToPix(p.y));
  // The engine turns clockwise for positive degrees.
  rotationNode_.get()->setRotation(-zem::Math::RadToDeg(body_->GetAngle()));
}

// ---- Update and pause ----

void Body::setActive(bool active) {
  if (body_ != nullptr) {
    body_->SetEnabled(active);
  }
}

void Body::setEnableUpdate(bool enable) {
  isEnableUpdate_ = enable;
  // When not paused, active equals enable. When paused, the body stays active only if enable and
  // pauseActive_ are both set.
  setActive(isPause_ ? enable && pauseActive_ : enable);
}

void Body::setPause(bool pause) {
  // The flag is recorded even while pausing is disabled.
  isPause_ = pause;
  if (!isEnablePause_) {
    return;
  }
  if (pause) {
    setActive(false);
  } else {
    // With isPause_ now false, this sets active to the update flag.
    setEnableUpdate(isEnableUpdate_);
  }
}

void Body::resetPause(bool active) {
  if (!isEnablePause_) {
    return;
  }
  // Lets a body keep simulating through a pause while its update flag is on.
  pauseActive_ = active;
  setActive(pauseActive_ && isEnableUpdate_);
}

void Body::setEnablePause(bool enable) { isEnablePause_ = enable; }

bool Body::isActive() const { return body_ != nullptr && body_->IsEnabled(); }

bool Body::isAwake() const { return body_ != nullptr && body_->IsAwake(); }

void Body::setAwake(bool awake) {
  if (body_ != nullptr) {
    body_->SetAwake(awake);
  }
}

bool Body::isFixedRotation() const { return body_ != nullptr && body_->IsFixedRotation(); }

void Body::setValidGravity(bool valid) {
  if (body_ != nullptr) {
    // Only full gravity or none.
    body_->SetGravityScale(valid ? 1.0f : 0.0f);
  }
}

// ---- Motion: input that is not finite would spread through the whole world, so it is ignored ----

void Body::applyForce(const zem::Vector2& force) {
  if (body_ != nullptr && isFinite(toB2(force))) {
    // The true argument wakes a sleeping body so that the force acts.
    body_->ApplyForceToCenter(toB2(force), true);
  }
}

void Body::applyForceAtPos(const zem::Vector2& force, const zem::Vector2& point) {
  if (body_ != nullptr && isFinite(toB2(force)) && isFinite(toB2(point))) {
    body_->ApplyForce(toB2(force), toB2(point), true);
  }
}

void Body::applyImpulse(const zem::Vector2& impulse) {
  if (body_ != nullptr && isFinite(toB2(impulse))) {
    body_->ApplyLinearImpulse(toB2(impulse), body_->GetPosition(), true);
  }
}

void Body::applyImpulseAtPos(const zem::Vector2& impulse, const zem::Vector2& point) {
  if (body_ != nullptr && isFinite(toB2(impulse)) && isFinite(toB2(point))) {
    body_->ApplyLinearImpulse(toB2(impulse), toB2(point), true);
  }
}

void Body::applyTorque(float torque) {
  if (body_ != nullptr && std::isfinite(torque)) {
    body_->ApplyTorque(torque, true);
  }
}

void Body::applyAngularImpulse(float impulse) {
  if (body_ != nullptr && std::isfinite(impulse)) {
    body_->ApplyAngularImpulse(impulse, true);
  }
}

void Body::resetTransform(const zem::Vector2& position, float angle) {
  if (body_ != nullptr && isFinite(toB2(position)) && std::isfinite(angle)) {
    // The position is in metres and the angle in radians.
    body_->SetTransform(toB2(position), angle);
  }
}

void Body::resetPosition(const zem::Vector2& position) {
  if (body_ != nullptr) {
    // Keeps the current angle; a non-finite position drops the whole call.
    resetTransform(position, body_->GetAngle());
  }
}

void Body::resetAngle(float angle) {
  if (body_ != nullptr) {
    resetTransform(toZem(body_->GetPosition()), angle);
  }
}

void Body::resetVelocity(const zem::Vector2& velocity) {
  if (body_ != nullptr && isFinite(toB2(velocity))) {
    body_->SetLinearVelocity(toB2(velocity));
  }
}

void Body::resetAngularVelocity(float velocity) {
  if (body_ != nullptr && std::isfinite(velocity)) {
    body_->SetAngularVelocity(velocity);
  }
}

// Box2D takes only finite, non-negative damping (its body definition asserts as much).
void Body::setLinearDamping(float damping) {
  if (body_ != nullptr && std::isfinite(damping) && damping >= 0.0f) {
    body_->SetLinearDamping(damping);
  }
}

void Body::resetLinearDamping() { setLinearDamping(0.0f); }

void Body::setAngularDamping(float damping) {
  if (body_ != nullptr && std::isfinite(damping) && damping >= 0.0f) {
    body_->SetAngularDamping(damping);
  }
}

// Back to the damping every body starts with.
void Body::resetAngularDamping() { setAngularDamping(Manager::kDefaultAngularDamping); }

// ---- Queries ----

zem::Vector2 Body::position() const { return body_ != nullptr ? toZem(body_->GetPosition()) : zem::Vector2(); }

zem::Vector2 Body::velocity() const {
  return body_ != nullptr ? toZem(body_->GetLinearVelocity()) : zem::Vector2();
}

float Body::angle() const { return body_ != nullptr ? body_->GetAngle() : 0.0f; }

float Body::angularVelocity() const { return body_ != nullptr ? body_->GetAngularVelocity() : 0.0f; }

// World gravity, unaffected by setValidGravity.
zem::Vector2 Body::gravity() const {
  const Manager* manager = getSingleton();
  return manager != nullptr ? manager->gravity() : zem::Vector2();
}

float Body::gravityY() const { return gravity().y; }

float Body::timeStep() const {
  const Manager* manager = getSingleton();
  return manager != nullptr ? manager->timeStep() : 0.0f;
}

// Bools arrive as their bit 0, the way ScriptBool copies them.
void Body::setContactInfo(const ContactInfo& info) { contactInfo_ = info; }

// Two bodies with no Box2D body both hold null, so two fresh Body::New() wrappers compare equal.
bool Body::isEquals(const Body* other) const { return other != nullptr && body_ == other->body_; }

}  // namespace b2dw
