#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "b2dw/BodyInfo.h"
#include "b2dw/ContactListener.h"
#include "b2dw/DistanceJointInfo.h"
#include "b2dw/PrismaticJointInfo.h"
#include "b2dw/RevoluteJointInfo.h"
#include "b2dw/RopeJointInfo.h"
#include "b2dw/WeldJointInfo.h"
#include "b2dw/WheelJointInfo.h"
#include "zem/Vector2.h"
#include "zem/util/ClosedSingleton.h"

namespace b2dw {

class Body;
class ContactBodyArray;

// Owns the one Box2D world: fixed 1/30 s steps, pause of bodies by category, collision group indexes,
// the creation and destruction of every Box2D body, and the registry of contact body arrays. Bodies and
// arrays reach it through its singleton accessor.
//
// A body the script deletes loses its Box2D body at once, but its wrapper stays readable, for the
// results and arrays that still name it, until the second step after; then it leaves every array and
// is freed.
class Manager : public zem::util::ClosedSingleton<Manager> {
public:
  static constexpr float kTimeStep = 1.0f / 30.0f;
  static constexpr float kDefaultAngularDamping = 0.75f;
  static constexpr int32_t kVelocityIterations = 36;
  static constexpr int32_t kPositionIterations = 6;

  static Manager* New();
  static void Delete(Manager* manager);

  Manager();
  ~Manager();

  void step();
  void reflectNode();
  void setEnableDebugDraw(bool enable);
  void setPause(bool pause);
  void setPause(int32_t mask, bool pause);
  int32_t uniqueGroupIndex(bool negative);
  void setGravity(const zem::Vector2& gravity);
  zem::Vector2 gravity() const;

  // Type 0 makes a static body, 2 a dynamic one; the body starts inactive.
  b2Body* createBody(const zem::Vector2& position, int32_t type, const BodyInfo& info);
  void destroyBody(b2Body* body);
  // Joints between body A and body B, anchors and axes in world metres. Each answers null, and makes
  // nothing, for input Box2D cannot take: a missing body, a body joined to itself, points that are
  // not finite, a prismatic range whose lower end lies above its upper end.
  b2Joint* createDistanceJoint(b2Body* a, b2Body* b, const DistanceJointInfo& info);
  b2Joint* createPrismaticJoint(b2Body* a, b2Body* b, const PrismaticJointInfo& info);
  b2Joint* createRevoluteJoint(b2Body* a, b2Body* b, const RevoluteJointInfo& info);
  b2Joint* createRopeJoint(b2Body* a, b2Body* b, const RopeJointInfo& info);
  b2Joint* createWeldJoint(b2Body* a, b2Body* b, const WeldJointInfo& info);
  b2Joint* createWheelJoint(b2Body* a, b2Body* b, const WheelJointInfo& info);
  void destroyJoint(b2Joint* joint);
  float timeStep() const { return timeStep_; }
  bool isPause() const { return isPause_; }
  b2World& world() { return *world_; }

  void addContactBodyArray(ContactBodyArray* array);
  void removeContactBodyArray(ContactBodyArray* array);
  void removeBodyFromContactBodyArrays(const Body* body);
  // Takes a deleted body whose Box2D body is gone; frees it at the second step from now.
  void retireBody(Body* body);

private:
  struct RetiredBody {
    Body* body;
    int32_t stepsLeft;
  };

  template <class Visit>
  void forEachBody(Visit visit);
  void freeRetiredBodies(bool all);

  std::unique_ptr<b2World> world_;
  ContactListener contactListener_;
  std::vector<ContactBodyArray*> contactBodyArrays_;
  std::vector<RetiredBody> retiredBodies_;
  float timeStep_ = 0.0f;
  int32_t groupCounter_ = 0;
  bool isPause_ = false;
};

}  // namespace b2dw
