/*
 * Checks how a b2dw::Body drives linked cocos2d nodes. A body position in metres becomes a node
 * position at 70 pixels per metre, and its angle in radians becomes a negated (clockwise) rotation
 * in degrees. Each node starts with the single reference from newHeldNode, is linked with setNode,
 * and then its position, rotation or reference count is read. Linking pushes the body's state at
 * once; after that the node moves only when the manager calls reflectNode.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "zem/Math.h"

namespace {

// Nodes made the way the engine's create() hands them out, held by the test as a scene would hold them.
struct HeldNode {
  // The node keeps only the reference newHeldNode took, and the destructor gives it back, so any
  // count above 1 in a test comes from a body link.
  HeldNode() : node(newHeldNode()) {}
  ~HeldNode() { node->release(); }
  cocos2d::Node* node;
};

using NodeLinkTest = PhysicsFixture;

TEST_F(NodeLinkTest, NodesFollowTheBodyInPixelsAndClockwiseDegrees) {
  struct Case {
    zem::Vector2 position;
    float angle;
    float x, y, rotation;
  };
  // Worked rows: (1, 2) m at PI/2 gives (70, 140) px and -90 degrees; 0.25 rad is about 14.32
  // degrees, shown as -14.32.
  const Case cases[] = {
      {{1.0f, 2.0f}, zem::Math::PI_2, 70.0f, 140.0f, -90.0f},
      {{-0.5f, 0.0f}, -zem::Math::PI, -35.0f, 0.0f, 180.0f},
      {{0.1f, 0.2f}, 0.25f, 0.1f * 70.0f, 0.2f * 70.0f, -(0.25f * 57.29578f)},
  };
  for (const Case& c : cases) {
    HeldNode held;
    b2dw::Body* body = dynamicBody(c.position);
    body->resetAngle(c.angle);
    // Linking one node sets both its position and its rotation right away, with no step or
    // reflectNode.
    body->setNode(held.node);
    EXPECT_FLOAT_EQ(held.node->getPosition().x, c.x);
    EXPECT_FLOAT_EQ(held.node->getPosition().y, c.y);
    EXPECT_FLOAT_EQ(held.node->getRotation(), c.rotation);
    // Unlinks before HeldNode's destructor drops the test's reference.
    body->unsetNode();
  }
}

TEST_F(NodeLinkTest, PositionAndRotationCanGoToTwoNodes) {
  HeldNode position, rotation;
  b2dw::Body* body = dynamicBody({1.0f, 1.0f});
  body->resetAngle(zem::Math::PI);
  // With two nodes, the first takes only the position and the second only the rotation; each keeps
  // 0 for what it does not get.
  body->setNode(position.node, rotation.node);
  EXPECT_FLOAT_EQ(position.node->getPosition().x, 70.0f);
  EXPECT_FLOAT_EQ(position.node->getRotation(), 0.0f);
  EXPECT_FLOAT_EQ(rotation.node->getPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(rotation.node->getRotation(), -180.0f);
}

TEST_F(NodeLinkTest, NodesMoveOnlyWhenReflectedAndStayWhereTheyAreWhenUnlinked) {
  HeldNode held;
  floor();
  b2dw::Body* ball = dynamicBody({0.0f, 3.0f});
  ball->addCircleShape(0.5f, {}, shapeInfo());
  ball->setEnableUpdate(true);
  ball->setNode(held.node);
  steps(5);
  // Five steps move the ball, but the node still shows its starting 3 m, which is 210 px.
  EXPECT_FLOAT_EQ(held.node->getPosition().y, 210.0f);
  manager_->reflectNode();
  float reflected = held.node->getPosition().y;
  EXPECT_FLOAT_EQ(reflected, ball->position().y * 70.0f);
  EXPECT_LT(reflected, 210.0f);
  ball->unsetNode();
  steps(5);
  manager_->reflectNode();
  EXPECT_FLOAT_EQ(held.node->getPosition().y, reflected);
}

TEST_F(NodeLinkTest, LinkedNodesAreRetainedUntilUnlinkedOrTheBodyIsDeleted) {
  HeldNode a, b;
  b2dw::Body* body = b2dw::Body::New();
  body->initForDynamicObject({}, bodyInfo());
  body->setNode(a.node);
  EXPECT_EQ(a.node->getReferenceCount(), 3u);  // once for each role
  body->setNode(a.node, b.node);
  EXPECT_EQ(a.node->getReferenceCount(), 2u);
  EXPECT_EQ(b.node->getReferenceCount(), 2u);
  body->setNode(nullptr);  // refused: the link stays
  // b stays at 2, so a null rotation node is refused too and the pair link is kept.
  body->setNode(a.node, nullptr);
  EXPECT_EQ(b.node->getReferenceCount(), 2u);
  b2dw::Body::Delete(body);
  EXPECT_EQ(a.node->getReferenceCount(), 1u);
  EXPECT_EQ(b.node->getReferenceCount(), 1u);
}

TEST_F(NodeLinkTest, ANodeTheSceneDropsStaysAliveWhileLinked) {
  b2dw::Body* body = dynamicBody({1.0f, 0.0f});
  cocos2d::Node* node = newHeldNode();
  body->setNode(node);
  node->release();  // the scene lets go
  // Only the body's references keep the node alive here.
  manager_->reflectNode();
  EXPECT_FLOAT_EQ(node->getPosition().x, 70.0f);
  body->unsetNode();  // the last reference goes here
}

}  // namespace
