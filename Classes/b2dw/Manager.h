#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>

#include "b2dw/BodyInfo.h"
#include "zem/Vector2.h"
#include "zem/util/ClosedSingleton.h"

namespace b2dw {

class Body;

// Owns the one Box2D world: fixed 1/30 s steps, pause of bodies by category, collision group indexes,
// and the creation and destruction of every Box2D body. Bodies reach it through its singleton accessor.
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
  float timeStep() const { return timeStep_; }
  bool isPause() const { return isPause_; }
  b2World& world() { return *world_; }

private:
  template <class Visit>
  void forEachBody(Visit visit);

  std::unique_ptr<b2World> world_;
  float timeStep_ = 0.0f;
  int32_t groupCounter_ = 0;
  bool isPause_ = false;
};

}  // namespace b2dw
