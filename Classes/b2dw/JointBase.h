#pragma once

#include <box2d/box2d.h>

#include "zem/Vector2.h"
#include "zem/util/ClosedSingletonAccessor.h"
#include "zem/util/Pointer.h"

namespace b2dw {

class Manager;

// One Box2D joint as a body's joint slot holds it. Every operation answers zero, false or the zero
// vector, or does nothing, unless the joint's kind supports it. The kinds' operations reach the Box2D
// joint unchecked: callers ask isValid() first.
//
// Box2D 2.4 joints take a spring's stiffness and damping; the joint keeps frequency and damping ratio
// instead and derives both from the bodies' effective mass at every step, as the joints always did.
class JointBase : public zem::util::ClosedSingletonAccessor<Manager> {
public:
  // The wrapper of a joint of the manager's world, or null.
  static JointBase* of(const b2Joint* joint);

  JointBase(const JointBase&) = delete;
  JointBase& operator=(const JointBase&) = delete;
  // Leaves the Box2D joint to the world: it goes with its owning body, or was destroyed already.
  virtual ~JointBase() = default;

  virtual float anchorDistance() const { return 0.0f; }
  virtual void setAnchorDistance(float) {}
  virtual zem::Vector2 reactionForce(float) const { return zem::Vector2(); }
  virtual float reactionTorque(float) const { return 0.0f; }
  virtual void setFrequency(float) {}
  virtual float frequency() const { return 0.0f; }
  virtual void setDampingRatio(float) {}
  virtual float dampingRatio() const { return 0.0f; }
  virtual float angle() const { return 0.0f; }
  virtual float speed() const { return 0.0f; }
  virtual float referenceAngle() const { return 0.0f; }
  virtual bool enableLimit() const { return false; }
  virtual float lowerAngle() const { return 0.0f; }
  virtual float upperAngle() const { return 0.0f; }
  virtual float maxMotorTorque() const { return 0.0f; }
  virtual void setMaxMotorTorque(float) {}
  virtual zem::Vector2 anchorAPos() const { return zem::Vector2(); }
  virtual zem::Vector2 anchorBPos() const { return zem::Vector2(); }
  virtual zem::Vector2 localAnchorAPos() const { return zem::Vector2(); }
  virtual zem::Vector2 localAnchorBPos() const { return zem::Vector2(); }
  virtual float translation() const { return 0.0f; }
  virtual float lowerLimit() const { return 0.0f; }
  virtual float upperLimit() const { return 0.0f; }
  virtual void setLimits(float, float) {}
  virtual void setMaxMotorForce(float) {}
  virtual float maxMotorForce() const { return 0.0f; }
  virtual bool isMotorEnabled() const { return false; }
  virtual void setMotorEnabled(bool) {}
  virtual void setMotorSpeed(float) {}
  virtual float motorSpeed() const { return 0.0f; }

  // Removes the Box2D joint from the world; nothing without a joint or a manager.
  void destroy();
  bool isValid() const { return joint_.get() != nullptr; }
  // Box2D destroyed the joint together with one of its bodies, or with the world.
  void forget() { joint_.clear(); }
  // Recomputes the spring from the bodies' current state; the manager calls it before every step.
  void updateSpring();

protected:
  JointBase() = default;

  // Takes the new Box2D joint (null when the manager refused the input) and its spring.
  void attach(b2Joint* joint, float frequencyHz, float dampingRatio);
  void setSpring(float frequencyHz, float dampingRatio);
  float springFrequency() const { return frequencyHz_; }
  float springDampingRatio() const { return dampingRatio_; }
  template <class T>
  T& joint() const {
    return *static_cast<T*>(joint_.get());
  }

private:
  zem::util::Pointer<b2Joint> joint_;
  float frequencyHz_ = 0.0f;
  float dampingRatio_ = 0.0f;
};

// Some limit setters of Box2D abort on a range whose lower end is not at or below its upper end.
inline bool isOrderedRange(float lower, float upper) { return lower <= upper; }

}  // namespace b2dw
