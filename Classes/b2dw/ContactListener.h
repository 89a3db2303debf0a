#pragma once

#include <box2d/box2d.h>

namespace b2dw {

// Turns Box2D's reports into the contact results of the bodies on both sides: sensor overlaps as begin
// and end, solved collisions between solid shapes as post-solve with the largest normal impulse.
class ContactListener : public b2ContactListener {
public:
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;
};

}  // namespace b2dw
