/*
 * Tests Node's coordinate conversions against numbers worked out by hand, on the headless engine
 * fixture with no GL context. A table of single nodes without a parent covers position, anchor,
 * scale, rotation, skew, rotation skew and an ignored anchor. Each case is mapped to world space
 * and, where the matrix is invertible, back. Further tests cover anchor-relative conversions,
 * chains of parents, the z translation, bounding boxes, which value the shared scale and rotation
 * getters return, and how opacity and colour cascade from a parent.
 */
#include <gtest/gtest.h>

#include <functional>

#include "2d/CCNode.h"
#include "support/engine/HeadlessEngine.h"

using namespace cocos2d;

namespace {

// Absolute tolerance for float results, wide enough for sine and cosine rounding such as
// 1.7320508.
constexpr float kTolerance = 1e-4f;

class NodeTransformTest : public enginesupport::HeadlessEngineTest {};

// Evaluates actual once into value_; do/while(0) lets the macro stand as a single statement, as
// after the if in the loop.
#define EXPECT_VEC2_NEAR(actual, ex, ey)     \
  do {                                       \
    Vec2 value_ = (actual);                  \
    EXPECT_NEAR(value_.x, (ex), kTolerance); \
    EXPECT_NEAR(value_.y, (ey), kTolerance); \
  } while (0)

// One node in a parent-less setting: its node-to-parent transform is its node-to-world transform.
struct TransformCase {
  const char* what;
  std::function<void(Node*)> setup;
  Vec2 local;
  Vec2 expected;  // worked out by hand
  // False when both axes map onto one line, leaving no inverse. For example, rotation skew x of 90
  // sends both (1,0) and (0,1) to (1,0).
  bool invertible = true;
};

TEST_F(NodeTransformTest, LocalPointsMapToParentSpaceAsWorkedOutByHand) {
  const TransformCase cases[] = {
      {"position", [](Node* n) { n->setPosition(10, 20); }, {1, 2}, {11, 22}},
      {"anchor moves the origin",
       [](Node* n) {
         // Anchor (0.5, 0.5) of 100 x 50 is (50,25) in the node, so local (0,0) lands at (200 -
         // 50, 100 - 25) = (150, 75).
         n->setContentSize(Size(100, 50));
         n->setAnchorPoint(Vec2(0.5f, 0.5f));
         n->setPosition(200, 100);
       },
       {0, 0},
       {150, 75}},
      {"scale about the anchor",
       [](Node* n) {
         // Scaling is about the anchor (5,5). Local (10,10) is (5,5) from it, giving (5 * 2, 5 *
         // 3) = (10, 15) around position (0,0).
         n->setContentSize(Size(10, 10));
         n->setAnchorPoint(Vec2(0.5f, 0.5f));
         n->setScaleX(2);
         n->setScaleY(3);
       },
       {10, 10},
       {10, 15}},
      {"rotation is clockwise: x axis", [](Node* n) { n->setRotation(90); }, {1, 0}, {0, -1}},
      {"rotation is clockwise: y axis", [](Node* n) { n->setRotation(90); }, {0, 1}, {1, 0}},
      {"rotation 30", [](Node* n) { n->setRotation(30); }, {2, 0}, {1.7320508f, -1}},
      {"rotation about the anchor",
       [](Node* n) {
         // Local (0,0) is (-10,-5) from the anchor (10,5). Turning 90 degrees clockwise maps (x,
         // y) to (y, -x), giving (-5, 10); adding the position gives (95, 110).
         n->setContentSize(Size(20, 10));
         n->setAnchorPoint(Vec2(0.5f, 0.5f));
         n->setRotation(90);
         n->setPosition(100, 100);
       },
       {0, 0},
       {95, 110}},
      {"skew x bends the y axis", [](Node* n) { n->setSkewX(45); }, {0, 10}, {10, 10}},
      {"skew y bends the x axis", [](Node* n) { n->setSkewY(45); }, {10, 0}, {10, 10}},
      {"skew after scale",
       [](Node* n) {
         // Scale applies first, then skew: (1,1) becomes (2,2), and skew x of 45 adds tan 45 * 2 =
         // 2 to x, giving (4, 2).
         n->setSkewX(45);
         n->setScale(2);
       },
       {1, 1},
       {4, 2}},
      {"skew with an anchor",
       [](Node* n) {
         // (5,10) is (0,5) from the anchor. Skew x adds 5 to x, giving (5,5), with the position at
         // the origin.
         n->setContentSize(Size(10, 10));
         n->setAnchorPoint(Vec2(0.5f, 0.5f));
         n->setSkewX(45);
       },
       {5, 10},
       {5, 5}},
      {"rotation skew x turns only the y axis",
       [](Node* n) { n->setRotationSkewX(90); },
       {0, 1},
       {1, 0},
       false},
      {"rotation skew x keeps the x axis", [](Node* n) { n->setRotationSkewX(90); }, {1, 0}, {1, 0}, false},
      {"rotation skew y turns only the x axis",
       [](Node* n) { n->setRotationSkewY(90); },
       {1, 1},
       {0, 0},
       false},
      {"ignore anchor point for position",
       [](Node* n) {
         // With the anchor ignored, the position places the node's origin, so (0,0) lands on
         // (10,10) despite the anchor.
         n->setContentSize(Size(100, 50));
         n->setAnchorPoint(Vec2(0.5f, 0.5f));
         n->setIgnoreAnchorPointForPosition(true);
         n->setPosition(10, 10);
       },
       {0, 0},
       {10, 10}},
      {"position z does not move x and y", [](Node* n) { n->setPositionZ(5); }, {3, 4}, {3, 4}},
  };
  for (const TransformCase& c : cases) {
    // A fresh node for each case, so no setting carries over between cases.
    Node* node = Node::create();
    c.setup(node);
    SCOPED_TRACE(c.what);
    EXPECT_VEC2_NEAR(node->convertToWorldSpace(c.local), c.expected.x, c.expected.y);
    // And back, where the axes do not collapse onto one line.
    if (c.invertible) EXPECT_VEC2_NEAR(node->convertToNodeSpace(c.expected), c.local.x, c.local.y);
  }
}

TEST_F(NodeTransformTest, AnchorRelativeConversions) {
  Node* node = Node::create();
  node->setContentSize(Size(100, 50));
  node->setAnchorPoint(Vec2(0.5f, 0.5f));
  node->setPosition(200, 100);
  // Anchor-relative conversions measure from the anchor (50,25), so node-space (60,25) and
  // anchor-relative (10,0) are the same point, world (210,100).
  EXPECT_VEC2_NEAR(node->convertToWorldSpaceAR(Vec2(0, 0)), 200, 100);
  EXPECT_VEC2_NEAR(node->convertToNodeSpaceAR(Vec2(210, 100)), 10, 0);
  EXPECT_VEC2_NEAR(node->convertToNodeSpace(Vec2(210, 100)), 60, 25);
}

TEST_F(NodeTransformTest, NestedParentsComposeFromTheRoot) {
  Node* root = Node::create();
  root->setPosition(5, 5);
  Node* parent = Node::create();
  parent->setPosition(100, 0);
  parent->setRotation(90);
  parent->setScale(2);
  Node* child = Node::create();
  child->setPosition(10, 0);
  root->addChild(parent);
  parent->addChild(child);

  // (0,0) -> child (10,0) -> scaled (20,0) -> turned (0,-20) -> parent (100,-20) -> root (105,-15)
  EXPECT_VEC2_NEAR(child->convertToWorldSpace(Vec2(0, 0)), 105, -15);
  EXPECT_VEC2_NEAR(child->convertToNodeSpace(Vec2(105, -15)), 0, 0);
  // (1,0) in the child: one more unit along the parent's turned, doubled x axis.
  EXPECT_VEC2_NEAR(child->convertToWorldSpace(Vec2(1, 0)), 105, -17);

  // Up to, not including, an ancestor.
  Vec3 point(0, 0, 0);
  // The transform stops below root, so root's (5,5) is not added: (100,-20) rather than (105,-15).
  child->getNodeToParentTransform(root).transformPoint(&point);
  EXPECT_NEAR(point.x, 100, kTolerance);
  EXPECT_NEAR(point.y, -20, kTolerance);

  // A change anywhere up the chain shows at once.
  root->setPosition(0, 0);
  // No refresh call is needed between moving root and converting.
  EXPECT_VEC2_NEAR(child->convertToWorldSpace(Vec2(0, 0)), 100, -20);
}

TEST_F(NodeTransformTest, PositionZIsTheTranslationZ) {
  Node* node = Node::create();
  node->setPositionZ(7);
  // Storage is column-major, so m[14] holds the z translation, as m[12] holds x.
  EXPECT_FLOAT_EQ(node->getNodeToParentTransform().m[14], 7);
  EXPECT_FLOAT_EQ(node->getPosition3D().z, 7);
}

TEST_F(NodeTransformTest, BoundingBoxBoundsTheTransformedContent) {
  Node* node = Node::create();
  node->setContentSize(Size(10, 20));
  node->setAnchorPoint(Vec2(0.5f, 0.5f));
  node->setRotation(90);
  node->setPosition(50, 50);
  // Corners (±5, ±10) from the anchor turn into (±10, ±5), so around (50,50) the box spans x
  // 40..60 and y 45..55.
  Rect box = node->getBoundingBox();
  EXPECT_NEAR(box.origin.x, 40, kTolerance);
  EXPECT_NEAR(box.origin.y, 45, kTolerance);
  EXPECT_NEAR(box.size.width, 20, kTolerance);
  EXPECT_NEAR(box.size.height, 10, kTolerance);
}

TEST_F(NodeTransformTest, ScaleAndRotationGettersAnswerTheXValue) {
  Node* node = Node::create();
  node->setScaleX(3);
  EXPECT_EQ(node->getScale(), 3);
  node->setRotationSkewX(10);
  EXPECT_EQ(node->getRotation(), 10);
  // setScale sets x, y and z alike.
  node->setScale(2);
  EXPECT_EQ(node->getScaleY(), 2);
  EXPECT_EQ(node->getScaleZ(), 2);
}

// Parent with cascading opacity and colour over a child that does not cascade to its own child.
TEST_F(NodeTransformTest, OpacityAndColourCascadeDownToCascadingParentsOnly) {
  Node* parent = Node::create();
  Node* child = Node::create();
  Node* grandchild = Node::create();
  parent->addChild(child);
  child->addChild(grandchild);

  parent->setCascadeOpacityEnabled(true);
  parent->setOpacity(128);
  child->setOpacity(255);
  // 255 * 128 / 255 = 128.
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
  EXPECT_EQ(child->getOpacity(), 255);
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // the child does not cascade

  child->setOpacity(200);  // 200 * 128 / 255 = 100.4
  EXPECT_EQ(child->getDisplayedOpacity(), 100);

  Node* late = Node::create();
  // A child added later takes on the parent's cascaded opacity at once.
  parent->addChild(late);
  EXPECT_EQ(late->getDisplayedOpacity(), 128);

  // With the cascade turned off, each child shows its own opacity again, and the parent keeps its
  // own value.
  parent->setCascadeOpacityEnabled(false);
  EXPECT_EQ(parent->getDisplayedOpacity(), 128);
  EXPECT_EQ(child->getDisplayedOpacity(), 200);

  parent->setCascadeColorEnabled(true);
  parent->setColor(Color3B(255, 128, 0));
  child->setColor(Color3B(100, 200, 255));
  // Each channel is child * parent / 255: 100 * 255 / 255 = 100, 200 * 128 / 255 = 100.4 → 100,
  // and 255 * 0 / 255 = 0.
  EXPECT_EQ(child->getDisplayedColor(), Color3B(100, 100, 0));
  parent->setCascadeColorEnabled(false);
  EXPECT_EQ(child->getDisplayedColor(), Color3B(100, 200, 255));
  EXPECT_EQ(parent->getDisplayedColor(), Color3B(255, 128, 0));
}

}  // namespace
