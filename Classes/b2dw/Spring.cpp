/*
 * Turns a frequency and damping ratio into the stiffness and damping that Box2D joints take. It
 * first works out the joint's effective mass along its spring from the bodies' masses, inertias
 * and anchor levers. Each joint kind has its own mass helper; applySpring picks one by joint type
 * and writes the result back.
 */
#include "b2dw/Spring.h"

namespace b2dw {
namespace {

// The body's share of a constraint's mass: static and fixed-rotation bodies give none.
float inverseMass(const b2Body& body) {
  return body.GetType() == b2_dynamicBody && body.GetMass() > 0.0f ? 1.0f / body.GetMass() : 0.0f;
}

// The inverse of the inertia about the centre of mass; Box2D answers the inertia about the origin.
float inverseInertia(const b2Body& body) {
  if (body.GetType() != b2_dynamicBody || body.IsFixedRotation()) {
    return 0.0f;
  }
  // Parallel axis: mass 2 kg, local centre (1, 0) and GetInertia 5 give 5 - 2 = 3 about the
  // centre, so the answer is 1/3.
  float inertia = body.GetInertia() - body.GetMass() * b2Dot(body.GetLocalCenter(), body.GetLocalCenter());
  return inertia > 0.0f ? 1.0f / inertia : 0.0f;
}

// An anchor relative to the body's centre of mass, in world axes.
b2Vec2 leverOf(const b2Body& body, const b2Vec2& localAnchor) {
  return b2Mul(body.GetTransform().q, localAnchor - body.GetLocalCenter());
}

float distanceMass(b2DistanceJoint& joint) {
  const b2Body& a = *joint.GetBodyA();
  const b2Body& b = *joint.GetBodyB();
  b2Vec2 rA = leverOf(a, joint.GetLocalAnchorA());
  b2Vec2 rB = leverOf(b, joint.GetLocalAnchorB());
  b2Vec2 u = b.GetWorldCenter() + rB - a.GetWorldCenter() - rA;
  float length = u.Length();
  // When the anchors nearly meet, the direction is unknown, so it is zeroed and only the linear
  // masses remain.
  if (length > b2_linearSlop) {
    u *= 1.0f / length;
  } else {
    u.Set(0.0f, 0.0f);
  }
  float crAu = b2Cross(rA, u);
  float crBu = b2Cross(rB, u);
  float invMass = inverseMass(a) + inverseInertia(a) * crAu * crAu + inverseMass(b) + inverseInertia(b) * crBu * crBu;
  // Two static bodies give an inverse mass of 0, and so a mass and a spring of 0.
  return invMass != 0.0f ? 1.0f / invMass : 0.0f;
}

float wheelMass(b2WheelJoint& joint) {
  const b2Body& a = *joint.GetBodyA();
  const b2Body& b = *joint.GetBodyB();
  b2Vec2 rA = leverOf(a, joint.GetLocalAnchorA());
  b2Vec2 rB = leverOf(b, joint.GetLocalAnchorB());
  b2Vec2 d = b.GetWorldCenter() + rB - a.GetWorldCenter() - rA;
  b2Vec2 ax = b2Mul(a.GetTransform().q, joint.GetLocalAxisA());
  // Body A's lever reaches from its centre to anchor B, because the spring acts along the axis at
  // B's anchor.
  float sAx = b2Cross(d + rA, ax);
  float sBx = b2Cross(rB, ax);
  float invMass = inverseMass(a) + inverseMass(b) + inverseInertia(a) * sAx * sAx + inverseInertia(b) * sBx * sBx;
  return invMass > 0.0f ? 1.0f / invMass : 0.0f;
}

float weldMass(b2WeldJoint& joint) {
  // Only rotation springs on a weld joint, so only the inertias count.
  float invM = inverseInertia(*joint.GetBodyA()) + inverseInertia(*joint.GetBodyB());
  return invM > 0.0f ? 1.0f / invM : 0.0f;
}

}  // namespace

void applySpring(b2Joint& joint, float frequencyHz, float dampingRatio) {
  float stiffness = 0.0f;
  float damping = 0.0f;
  if (frequencyHz > 0.0f) {
    float mass = 0.0f;
    switch (joint.GetType()) {
      case e_distanceJoint: mass = distanceMass(static_cast<b2DistanceJoint&>(joint)); break;
      case e_wheelJoint: mass = wheelMass(static_cast<b2WheelJoint&>(joint)); break;
      case e_weldJoint: mass = weldMass(static_cast<b2WeldJoint&>(joint)); break;
      default: return;
    }
    // For example, 2 Hz, 3 kg and ratio 0.5 give omega 12.57, stiffness 473.7 and damping 37.7.
    float omega = 2.0f * b2_pi * frequencyHz;
    damping = 2.0f * mass * dampingRatio * omega;
    stiffness = mass * omega * omega;
  }
  // This is reached also for a frequency of 0, so such a call writes zeros and clears an earlier
  // spring.
  switch (joint.GetType()) {
    case e_distanceJoint:
      static_cast<b2DistanceJoint&>(joint).SetStiffness(stiffness);
      static_cast<b2DistanceJoint&>(joint).SetDamping(damping);
      break;
    case e_wheelJoint:
      static_cast<b2WheelJoint&>(joint).SetStiffness(stiffness);
      static_cast<b2WheelJoint&>(joint).SetDamping(damping);
      break;
    case e_weldJoint:
      static_cast<b2WeldJoint&>(joint).SetStiffness(stiffness);
      static_cast<b2WeldJoint&>(joint).SetDamping(damping);
      break;
    default: break;
  }
}

}  // namespace b2dw
