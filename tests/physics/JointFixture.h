#pragma once

#include "PhysicsFixture.h"

// Bodies for joint tests: a static anchor block and running dynamic boxes and balls that never sleep
// (joint setters, as ever, do not wake the bodies).
class JointFixture : public PhysicsFixture {
protected:
  static b2dw::BodyInfo awakeInfo() {
    b2dw::BodyInfo info = bodyInfo();
    info.isNoSleep = true;
    return info;
  }

  b2dw::Body* anchorBlock(zem::Vector2 position = {}) {
    b2dw::Body* body = staticBody(position);
    body->addRectShape({0.2f, 0.2f}, {}, shapeInfo(0.0f));
    body->setEnableUpdate(true);
    return body;
  }

  b2dw::Body* box(zem::Vector2 position, float mass = 1.0f) {
    b2dw::Body* body = dynamicBody(position, awakeInfo());
    body->addRectShape({0.5f, 0.5f}, {}, shapeInfo(mass));
    body->setEnableUpdate(true);
    return body;
  }

  b2dw::Body* ball(zem::Vector2 position, float mass = 1.0f) {
    b2dw::Body* body = dynamicBody(position, awakeInfo());
    body->addCircleShape(0.25f, {}, shapeInfo(mass));
    body->setEnableUpdate(true);
    return body;
  }

  // The Box2D joint of the body's newest joint.
  template <class T>
  static T& b2JointOf(b2dw::Body* body) {
    return *static_cast<T*>(body->b2body()->GetJointList()->joint);
  }

  void noGravity() { manager_->setGravity({0.0f, 0.0f}); }

  static float distance(b2dw::Body* a, b2dw::Body* b) { return zem::Vector2(a->position() - b->position()).length(); }
};
