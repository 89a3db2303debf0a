#pragma once

#include <gtest/gtest.h>

#include "2d/CCNode.h"
#include "b2dw/Body.h"
#include "b2dw/Manager.h"
#include "base/CCAutoreleasePool.h"

// A node as a scene holds it: one reference, owned by the caller.
inline cocos2d::Node* newHeldNode() {
  cocos2d::AutoreleasePool pool;
  cocos2d::Node* node = cocos2d::Node::create();
  node->retain();
  return node;
}

// A physics manager for one test, with helpers that make initialised bodies the way scripts do.
class PhysicsFixture : public ::testing::Test {
protected:
  void SetUp() override { manager_ = b2dw::Manager::New(); }
  void TearDown() override {
    clearBodies();
    b2dw::Manager::Delete(manager_);
  }

  void clearBodies() {
    for (b2dw::Body* body : bodies_) {
      b2dw::Body::Delete(body);
    }
    bodies_.clear();
  }

  static b2dw::BodyInfo bodyInfo(int32_t category = 1) {
    b2dw::BodyInfo info;
    info.categoryBit = category;
    return info;
  }

  static b2dw::ShapeInfo shapeInfo(float mass = 1.0f) {
    b2dw::ShapeInfo info;
    info.mass = mass;
    info.friction = 0.5f;
    return info;
  }

  // An initialised body the fixture deletes at the end of the test.
  b2dw::Body* dynamicBody(zem::Vector2 position = {}, const b2dw::BodyInfo& info = bodyInfo()) {
    b2dw::Body* body = b2dw::Body::New();
    body->initForDynamicObject(position, info);
    bodies_.push_back(body);
    return body;
  }

  b2dw::Body* staticBody(zem::Vector2 position = {}, const b2dw::BodyInfo& info = bodyInfo()) {
    b2dw::Body* body = b2dw::Body::New();
    body->initForStaticObject(position, info);
    bodies_.push_back(body);
    return body;
  }

  // A static floor whose top is at y = 0.
  b2dw::Body* floor() {
    b2dw::Body* body = staticBody();
    body->addRectShape({40.0f, 2.0f}, {0.0f, -1.0f}, shapeInfo(0.0f));
    body->setEnableUpdate(true);
    return body;
  }

  void steps(int count) {
    for (int i = 0; i < count; ++i) {
      manager_->step();
    }
  }

  b2dw::Manager* manager_ = nullptr;
  std::vector<b2dw::Body*> bodies_;
};
