#pragma once

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "b2dw/BodyInfo.h"
#include "b2dw/ContactInfo.h"
#include "b2dw/ContactResult.h"
#include "b2dw/DistanceJointInfo.h"
#include "b2dw/JointBase.h"
#include "b2dw/PrismaticJointInfo.h"
#include "b2dw/RevoluteJointInfo.h"
#include "b2dw/RopeJointInfo.h"
#include "b2dw/ShapeInfo.h"
#include "b2dw/ShapeRecord.h"
#include "b2dw/WeldJointInfo.h"
#include "b2dw/WheelJointInfo.h"
#include "zem/Aabb2.h"
#include "zem/Vector2.h"
#include "zem/util/ClosedSingletonAccessor.h"
#include "zem/util/FixedArray.h"
#include "zem/util/Pointer.h"

namespace cocos2d {
class Node;
class DrawNode;
class Size;
class __Dictionary;
}  // namespace cocos2d

namespace b2dw {

class Manager;
class PlistLoader;

// One Box2D body as the scripts see it: made static or dynamic once, given shapes one at a time, linked
// to the nodes that follow it, switched in and out of the simulation by its update and pause flags.
// Shapes are indexed in Box2D's fixture-list order: index 0 is the newest shape.
//
// Every operation that reaches Box2D does nothing, or answers zero, before init and after the manager
// that owns the world is gone.
class Body : public zem::util::ClosedSingletonAccessor<Manager> {
public:
  static constexpr int32_t kMaxVertices = 24;
  static constexpr int32_t kJointSlots = 16;

  static Body* New();
  // Destroys the Box2D body at once. A body that contact results or arrays may still name stays
  // readable, as a body without a world, until the manager frees it at the second step after.
  static void Delete(Body* body);
  // The wrapper a Box2D body of the manager's world belongs to.
  static Body* of(const b2Body* body);

  Body();
  ~Body();
  Body(const Body&) = delete;
  Body& operator=(const Body&) = delete;

  // Lifecycle and node link.
  void initForStaticObject(const zem::Vector2& position, const BodyInfo& info);
  void initForDynamicObject(const zem::Vector2& position, const BodyInfo& info);
  void setNode(cocos2d::Node* node);
  void setNode(cocos2d::Node* positionNode, cocos2d::Node* rotationNode);
  void unsetNode();
  void setDrawNode(cocos2d::DrawNode* node);
  void unsetDrawNode();
  void reflectNode();

  // Update and pause.
  void setEnableUpdate(bool enable);
  bool isEnableUpdate() const { return isEnableUpdate_; }
  void resetPause(bool active);
  void setEnablePause(bool enable);
  bool isPause() const { return isPause_; }
  void setPause(bool pause);
  bool isActive() const;
  bool isAwake() const;
  void setAwake(bool awake);
  void setFixedRotation(bool fixed);
  bool isFixedRotation() const;
  void setValidGravity(bool valid);

  // Motion.
  void applyForce(const zem::Vector2& force);
  void applyForceAtPos(const zem::Vector2& force, const zem::Vector2& point);
  void applyImpulse(const zem::Vector2& impulse);
  void applyImpulseAtPos(const zem::Vector2& impulse, const zem::Vector2& point);
  void applyTorque(float torque);
  void applyAngularImpulse(float impulse);
  void resetTransform(const zem::Vector2& position, float angle);
  void resetPosition(const zem::Vector2& position);
  void resetAngle(float angle);
  void resetVelocity(const zem::Vector2& velocity);
  void resetAngularVelocity(float velocity);
  void setLinearDamping(float damping);
  void resetLinearDamping();
  void setAngularDamping(float damping);
  void resetAngularDamping();

  // Queries.
  zem::Vector2 position() const;
  zem::Vector2 velocity() const;
  float angle() const;
  float angularVelocity() const;
  zem::Vector2 highestPos() const;
  zem::Vector2 lowestPos() const;
  zem::Aabb2 bodyAabb() const;
  zem::Aabb2 shapeAabb(int32_t index) const;
  zem::Vector2 shapeCenter() const;
  zem::Vector2 shapesCenter(int32_t from, int32_t to) const;
  zem::Vector2 gravity() const;
  float gravityY() const;
  float timeStep() const;
  bool isEquals(const Body* other) const;

  // Shapes (metres, body-local).
  void addCircleShape(float radius, const zem::Vector2& centre, const ShapeInfo& info);
  void addRectShape(const zem::Vector2& size, const zem::Vector2& centre, const ShapeInfo& info);
  void addRectShape(const zem::Vector2& size, const zem::Vector2& centre, float angle, const ShapeInfo& info);
  void addEdgeShape(const zem::Vector2& start, const zem::Vector2& end, const ShapeInfo& info);
  void clearShapeVertex();
  void addShapeVertex(const zem::Vector2& point);
  void addPolygonShape(const ShapeInfo& info);
  void addChainShape(const ShapeInfo& info);
  int32_t shapeCount() const;

  // Shapes from a body property list (pixels, at 70 per metre times the scale): one named body, or
  // every body of the list. The size is not used. Each body read gets one density, so that its shapes
  // weigh the sum of its fixtures' densities. Answers the number of shapes made.
  int32_t addPolygonShapeWithPlist(const char* path, const cocos2d::Size& size);
  int32_t addPolygonShapeWithPlist(const char* path, const cocos2d::Size& size, const char* name);
  int32_t addPolygonShapeWithPlist(const char* path, const cocos2d::Size& size, float scale);
  int32_t addPolygonShapeWithPlist(const char* path, const cocos2d::Size& size, const char* name, float scale);
  int32_t addPolygonShapeWithPlist(const PlistLoader* loader, const cocos2d::Size& size);
  int32_t addPolygonShapeWithPlist(const PlistLoader* loader, const cocos2d::Size& size, float scale);
  int32_t addPolygonShapeWithPlist(const PlistLoader* loader, const cocos2d::Size& size, const char* name);
  int32_t addPolygonShapeWithPlist(const PlistLoader* loader, const cocos2d::Size& size, const char* name,
                                   float scale);

  // Joint slots. Adding answers the slot index, or -1 when every slot is taken or the joint cannot be
  // made (a body not initialised, a body joined to itself, input Box2D cannot take). The joint
  // operations take the slot index first; on a slot that holds no live joint, or an index outside
  // 0 to 15, they answer zero, false or the zero vector and do nothing.
  int32_t addDistanceJoint(Body* other, const DistanceJointInfo& info);
  int32_t addPrismaticJoint(Body* other, const PrismaticJointInfo& info);
  int32_t addRevoluteJoint(Body* other, const RevoluteJointInfo& info);
  int32_t addRopeJoint(Body* other, const RopeJointInfo& info);
  int32_t addWeldJoint(Body* other, const WeldJointInfo& info);
  int32_t addWheelJoint(Body* other, const WheelJointInfo& info);
  void destroyJoint(int32_t slot);
  void destroyJointAll();
  int32_t jointCount() const { return kJointSlots; }
  bool isValidJoint(int32_t slot) const { return liveJoint(slot) != nullptr; }
  float jointAnchorDistance(int32_t slot) const;
  void setJointAnchorDistance(int32_t slot, float distance);
  zem::Vector2 jointReactionForce(int32_t slot) const;
  float jointReactionTorque(int32_t slot) const;
  float jointAngle(int32_t slot) const;
  float jointSpeed(int32_t slot) const;
  float jointReferenceAngle(int32_t slot) const;
  bool jointEnableLimit(int32_t slot) const;
  float jointLowerAngle(int32_t slot) const;
  float jointUpperAngle(int32_t slot) const;
  float jointMaxMotorTorque(int32_t slot) const;
  void setJointMaxMotorTorque(int32_t slot, float torque);
  zem::Vector2 jointAnchorAPos(int32_t slot) const;
  zem::Vector2 jointAnchorBPos(int32_t slot) const;
  zem::Vector2 jointLocalAnchorAPos(int32_t slot) const;
  zem::Vector2 jointLocalAnchorBPos(int32_t slot) const;
  float jointTranslation(int32_t slot) const;
  float jointLowerLimit(int32_t slot) const;
  float jointUpperLimit(int32_t slot) const;
  void setJointLimits(int32_t slot, float lower, float upper);
  void setJointMaxMotorForce(int32_t slot, float force);
  float jointMaxMotorForce(int32_t slot) const;
  bool isJointMotorEnabled(int32_t slot) const;
  void setJointMotorEnabled(int32_t slot, bool enabled);
  void setJointMotorSpeed(int32_t slot, float speed);
  float jointMotorSpeed(int32_t slot) const;
  float jointFrequency(int32_t slot) const;
  void setJointFrequency(int32_t slot, float hertz);
  float jointDampingRatio(int32_t slot) const;
  void setJointDampingRatio(int32_t slot, float ratio);

  // Mass.
  void resetDensity(int32_t index, float density);
  void resetMass(float mass);
  void resetMass(int32_t index, float mass);
  float density(int32_t index) const;
  float friction(int32_t index) const;
  void resetFriction(int32_t index, float friction);
  float mass() const;
  float massAll() const;
  zem::Vector2 size(bool withPosition) const;

  // Contact filtering.
  void setEnableContact(bool enable);
  bool isEnableContact() const { return isEnableContact_; }
  void setEachEnableContact(int32_t index, bool enable);
  void setEachEnableContact(int32_t index, bool enable, int32_t category);
  bool isEachEnableContact(int32_t index) const;
  void addContactCategoryBits(int32_t bits, bool add);
  void setIgnoreCategory(int32_t bits);
  void setIgnoreCategory(int32_t index, int32_t bits);
  void restoreIgnoreCategory();
  int32_t ignoreCategory(int32_t index) const;
  void setGroupIndex(int32_t group);
  void clearGroupIndex();
  void setSensor(bool sensor);
  bool isSensor() const;
  int32_t shapeCategory() const { return info_.categoryBit; }

  // Contact results of the last step.
  void onContact(const ContactResult& result, const b2Fixture* ownFixture);
  void clearContactResults() { contactResults_.clear(); }
  int32_t contactResultCount() const { return contactResults_.count(); }
  // Result `index`, which must lie below the count.
  const ContactResult* contactResult(int32_t index) const { return &contactResults_.at(index); }
  float getMaxContactImpulse(int32_t categoryMask) const;
  int32_t getMaxContactImpulseResultIndex(int32_t categoryMask) const;

  // Contact description.
  void setContactInfo(const ContactInfo& info);
  ContactInfo* contactInfo() { return &contactInfo_; }
  const BodyInfo& bodyInfo() const { return info_; }

  // The Box2D body, null before init and once the world is gone.
  b2Body* b2body() const { return body_; }
  // The own shape index of a fixture of this body (a loop's hidden twin counts as its loop), or -1.
  int32_t shapeIndexOf(const b2Fixture* fixture) const;
  // Called by the manager when it deletes the world under this body.
  void detachFromWorld();

private:
  // Destroys the Box2D body, which ends its contacts, and takes the body out of the open sets of the
  // contact body arrays.
  void leaveWorld();
  void init(const zem::Vector2& position, int32_t type, const BodyInfo& info);

  template <class Joint, class Info>
  int32_t addJoint(Body* other, const Info& info);
  JointBase* liveJoint(int32_t slot) const;
  // Runs `op` on the live joint of the slot; without one, answers the result type's zero.
  template <class Op, class... Args>
  auto withJoint(int32_t slot, Op op, Args... args) const;
  // Tells every wrapper of a joint on this body that Box2D is about to destroy its joint.
  void forgetJoints();
  void setActive(bool active);
  void linkNodes(cocos2d::Node* positionNode, cocos2d::Node* rotationNode);

  // Shapes of the list's bodies, or of the one named (when not null).
  int32_t addPlistShapes(const cocos2d::__Dictionary& root, const char* name, float scale);
  int32_t addPlistShapesFromFile(const char* path, const char* name, float scale);
  int32_t loadPlistFixtures(const cocos2d::__Dictionary& body, float divisor);
  // Gives the `count` newest shapes one density, then updates the mass.
  void resetNewestDensity(int32_t count, float density);

  b2Fixture* shapeAt(int32_t index) const;
  b2Fixture* createFixture(const b2Shape& shape, const ShapeInfo& info);
  void applyDensityRule(b2Fixture* fixture, float mass);
  void updateMass();
  void resetMassData();
  void setFilter(b2Fixture* fixture, const b2Filter& filter);
  void syncTwin(b2Fixture* fixture);
  template <class Density>
  bool massIsPlaceable(Density density, bool fixedRotation) const;
  template <class Density>
  bool changeDensities(Density density);
  bool changeDensity(b2Fixture* fixture, float density);
  // Visits the shapes in index order, newest first; a chain loop's hidden twin is not a shape.
  template <class Visit>
  void forEachShape(Visit visit) const;

  b2Body* body_ = nullptr;
  zem::util::Pointer<cocos2d::Node> positionNode_;
  zem::util::Pointer<cocos2d::Node> rotationNode_;
  BodyInfo info_;
  ContactInfo contactInfo_;
  std::array<std::unique_ptr<JointBase>, kJointSlots> jointSlots_;
  zem::util::FixedArray<ContactResult, 24> contactResults_;
  zem::util::FixedArray<b2Vec2, kMaxVertices> vertexList_;
  zem::Aabb2 shapeBounds_;
  bool isPause_ = false;
  bool pauseActive_ = false;
  bool isEnableContact_ = true;
  bool isEnableUpdate_ = false;
  bool isEnablePause_ = true;
};

template <class Op, class... Args>
auto Body::withJoint(int32_t slot, Op op, Args... args) const {
  using Result = std::invoke_result_t<Op, JointBase&, Args...>;
  JointBase* joint = liveJoint(slot);
  if constexpr (std::is_void_v<Result>) {
    if (joint != nullptr) {
      (joint->*op)(args...);
    }
  } else {
    return joint != nullptr ? (joint->*op)(args...) : Result{};
  }
}

template <class Visit>
void Body::forEachShape(Visit visit) const {
  if (body_ == nullptr) {
    return;
  }
  for (b2Fixture* f = body_->GetFixtureList(); f != nullptr; f = f->GetNext()) {
    if (!ShapeRecord::of(f).isTwin) {
      visit(f);
    }
  }
}

}  // namespace b2dw
