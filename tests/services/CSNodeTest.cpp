// The node wrapper's loading, tree operations, texts and controllers, and what an unloaded wrapper or a
// missing name does.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "2d/CCNode.h"
#include "c2dw/CSNode.h"
#include "editor-support/cocostudio/ActionTimeline/CCActionTimeline.h"
#include "services/LayoutFixture.h"
#include "ui/UIText.h"
#include "ui/UITextBMFont.h"

namespace {

using c2dw::CSNode;
using cocos2d::Vec2;
namespace fix = servicetest::fix;

// Tree.csb runs "Anim" over frames 100 to 160 of a 200-frame timeline and adds a Text "Label" and
// a TextBMFont "Score"; Ctrl.csb is a 40-frame timeline with "Spin", used for the controllers.
class CSNodeTest : public servicetest::LayoutTest {
protected:
  void SetUp() override {
    LayoutTest::SetUp();
    fix::Layout layout = servicetest::animatedLayout({{"Anim", 100, 160}});
    layout.root->add(fix::text("Label"));
    layout.root->add(fix::textBMFont("Score"));
    save("CS/Test/Tree.csb", layout);
    save("CS/Test/Ctrl.csb", servicetest::animatedLayout({{"Spin", 0, 40}}, 40));
  }
};

TEST_F(CSNodeTest, InitLoadsTheTreeAndRunsItsTimelineOnIt) {
  CSNode node;
  EXPECT_EQ(node.root(), nullptr);
  node.init("CS/Test", "Tree.csb");
  ASSERT_NE(node.root(), nullptr);
  ASSERT_NE(node.getTimeline(), nullptr);
  EXPECT_EQ(node.getTimeline()->getTarget(), node.root());
  EXPECT_TRUE(node.isExistAnim("Anim"));
  // A name starting with "//" searches the whole tree, which is how "Inner", a grandchild under
  // "Spr", is found.
  EXPECT_TRUE(node.isExistNode("//Inner"));
  EXPECT_FALSE(node.isExistNode("Nobody"));
  EXPECT_EQ(node.findNode("//Inner"), node.root()->getChildByName("Spr")->getChildByName("Inner"));
  // parent() reports the root's parent, so it stays null until the root is added to the scene.
  EXPECT_EQ(node.parent(), nullptr);
  scene->addChild(node.root());
  EXPECT_EQ(node.parent(), scene);

  // The wrapper holds its root; destroying the wrapper leaves it in the scene.
  const auto references = node.root()->getReferenceCount();
  cocos2d::Node* root = node.root();
  {
    CSNode second;
    second.setRootNode(root);
    EXPECT_EQ(root->getReferenceCount(), references + 1);
  }
  EXPECT_EQ(root->getReferenceCount(), references);
}

// A missing file and an empty name both give a wrapper with no root; every call must be a no-op,
// and the queries answer the zero values: scale 0, not visible, the animation over.
TEST_F(CSNodeTest, AnUnloadedWrapperDoesNothingAndAnswersNothing) {
  for (const char* file : {"Missing.csb", ""}) {
    SCOPED_TRACE(file);
    CSNode node;
    node.init("CS/Test", file, true);
    EXPECT_EQ(node.root(), nullptr);
    EXPECT_EQ(node.getTimeline(), nullptr);
    node.playAnim("Anim", true);
    node.playAnim("Anim", 1, true);
    node.playAnim("Anim", 1, 2, true);
    node.playAndPauseAnim("Anim", 1);
    node.tryPlayAnim("Anim", true);
    node.stopLoopAnim();
    node.stopAnim();
    node.setAnimSpeed(2);
    node.setPause(true);
    EXPECT_FALSE(node.isPause()) << "no timeline to pause";
    node.setPosition(1, 2);
    node.setScale(2);
    node.reverseX();
    node.setOpacity(0.5f);
    node.setVisibility(false);
    node.setVisibility("Spr", false);
    node.setText("Score", "1");
    node.setLabelText("Label", "x");
    node.startBlink(1, 1, 1);
    node.stopBlink();
    node.setNodeAliasMode(true);
    node.removeFromParent(true);
    node.addChild("Spr", nullptr);
    EXPECT_EQ(node.addNodeCtrl("Spr", "CS/Test/Ctrl.csb"), nullptr);
    EXPECT_TRUE(node.isAnimEnd());
    EXPECT_FALSE(node.isAnimating());
    EXPECT_EQ(node.animCurrentFrame(), 0);
    EXPECT_EQ(node.animEndFrame(), 0);
    EXPECT_FALSE(node.isExistAnim("Anim"));
    EXPECT_FALSE(node.isExistNode("Spr"));
    EXPECT_EQ(node.findNode("Spr"), nullptr);
    EXPECT_EQ(node.parent(), nullptr);
    EXPECT_EQ(node.getPosition(), Vec2::ZERO);
    EXPECT_EQ(node.getWorldPosition(), Vec2::ZERO);
    EXPECT_EQ(node.getScale(), 0);
    EXPECT_EQ(node.getRotate(), 0);
    EXPECT_FALSE(node.isVisible());
    EXPECT_FALSE(node.isBlink());
  }
}

// A failed load drops the tree the first load gave, not keeping the old root and timeline.
TEST_F(CSNodeTest, ASecondInitThatFailsLeavesTheWrapperUnloaded) {
  CSNode node;
  node.init("CS/Test", "Tree.csb");
  ASSERT_NE(node.root(), nullptr);
  node.init("CS/Test", "Missing.csb");
  EXPECT_EQ(node.root(), nullptr);
  EXPECT_EQ(node.getTimeline(), nullptr);
  EXPECT_TRUE(node.isAnimEnd());
}

// The root's opacity is int(a * 255), truncated and cut to its low eight bits: 0.5 gives 127.5,
// then 127; 1.5 gives 382, then 126; -0.5 gives -127, then 129. NaN, the infinities and 1e10 are
// expected to give 0.
TEST_F(CSNodeTest, OpacityIsTheLowEightBitsOfTheTruncatedProduct) {
  struct Case {
    float a;
    int expected;
  };
  const Case cases[] = {
      {1.0f, 255}, {0.5f, 127}, {0.0f, 0}, {1.5f, 382 & 0xFF}, {2.0f, 510 & 0xFF}, {-0.5f, -127 & 0xFF},
      {std::numeric_limits<float>::quiet_NaN(), 0}, {std::numeric_limits<float>::infinity(), 0},
      {-std::numeric_limits<float>::infinity(), 0}, {1e10f, 0}, {8388607.0f, (int(8388607.0 * 255.0)) & 0xFF},
  };
  CSNode node;
  node.init("CS/Test", "Tree.csb");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a);
    node.setOpacity(c.a);
    EXPECT_EQ(node.root()->getOpacity(), c.expected);
    // Each call turns cascading on, so the children's displayed opacity follows the root's.
    EXPECT_TRUE(node.root()->isCascadeOpacityEnabled());
  }
  node.setOpacity(0.5f);
  // Inner's own opacity stays 255; its displayed opacity of 127 comes from the root's 127 through
  // the cascade.
  EXPECT_EQ(node.findNode("//Inner")->getDisplayedOpacity(), 127) << "cascades to the children";
}

TEST_F(CSNodeTest, TransformsActOnTheRootNode) {
  CSNode node;
  node.init("CS/Test", "Tree.csb");
  node.setScaleX(2);
  node.setScaleY(3);
  // getScale reports only the X scale: 2 here, although Y is 3.
  EXPECT_EQ(node.getScale(), 2);
  node.reverseX();
  // reverseX negates the X scale alone, from 2 to -2, and leaves Y at 3.
  EXPECT_EQ(node.getScale(), -2);
  EXPECT_EQ(node.root()->getScaleY(), 3);
  node.setRotate(30);
  EXPECT_EQ(node.getRotate(), 30);
  node.setSkewX(10);
  node.setSkewY(20);
  EXPECT_EQ(node.root()->getSkewX(), 10);
  EXPECT_EQ(node.root()->getSkewY(), 20);
  node.setPosition(Vec2(5, 6));
  EXPECT_EQ(node.getPosition(), Vec2(5, 6));
  node.setVisibility(false);
  EXPECT_FALSE(node.isVisible());
  node.setVisibility("//Inner", false);
  EXPECT_FALSE(node.findNode("//Inner")->isVisible());
}

// The root's world point is taken relative to the root's parent: with the holder at (100, 200) and
// the root at (10, 20), the world point (110, 220) less (100, 200) gives (10, 20); "Spr" at (3, 4)
// in the root gives (13, 24).
TEST_F(CSNodeTest, WorldPositionsSubtractTheRootsParentPosition) {
  CSNode node;
  node.init("CS/Test", "Tree.csb");
  EXPECT_EQ(node.getWorldPosition(), Vec2::ZERO) << "no parent: the world origin";
  auto* holder = cocos2d::Node::create();
  holder->setPosition(100, 200);
  scene->addChild(holder);
  holder->addChild(node.root());
  node.setPosition(10, 20);
  node.findNode("Spr")->setPosition(3, 4);
  EXPECT_EQ(node.getWorldPosition(), Vec2(10, 20));
  EXPECT_EQ(node.getWorldPosition("Spr"), Vec2(13, 24));
  EXPECT_EQ(node.getWorldPosition("Nobody"), Vec2::ZERO);
}

// The child goes under the node of the given name; under a missing name nothing is added.
TEST_F(CSNodeTest, NamedChildrenAreAddedAndRemoved) {
  CSNode node;
  node.init("CS/Test", "Tree.csb");
  auto* child = cocos2d::Node::create();
  node.addChild("Holder", child);
  EXPECT_EQ(child->getParent(), node.findNode("Holder"));
  node.removeChild("Holder", child);
  EXPECT_EQ(child->getParent(), nullptr);
  node.addChild("Nobody", child);
  EXPECT_EQ(child->getParent(), nullptr);
  scene->addChild(node.root());
  node.removeFromParent(true);
  // The wrapper still holds the detached root, so root() stays valid after removeFromParent.
  EXPECT_EQ(node.root()->getParent(), nullptr);
}

// setLabelText serves only a ui::Text and setText only a TextBMFont; any other kind, or a name not
// found, is left as it was.
TEST_F(CSNodeTest, TextSettersCheckTheWidgetKind) {
  CSNode node;
  node.init("CS/Test", "Tree.csb");
  auto* label = dynamic_cast<cocos2d::ui::Text*>(node.findNode("Label"));
  auto* score = dynamic_cast<cocos2d::ui::TextBMFont*>(node.findNode("Score"));
  ASSERT_NE(label, nullptr);
  ASSERT_NE(score, nullptr);
  node.setLabelText("Label", "hello");
  node.setText("Score", "42");
  EXPECT_EQ(label->getString(), "hello");
  EXPECT_EQ(score->getString(), "42");
  // The wrong kind and a missing name are left alone.
  node.setText("Label", "no");
  node.setLabelText("Score", "no");
  node.setLabelText("Spr", "no");
  node.setText("Nobody", "no");
  EXPECT_EQ(label->getString(), "hello");
  EXPECT_EQ(score->getString(), "42");
}

// Records the order in which nodes are destroyed.
std::vector<std::string> destroyed;
// Records its name as it is destroyed, so the test can see when and in what order the controllers
// free their nodes.
struct RecordingNode : cocos2d::Node {
  ~RecordingNode() override { destroyed.push_back(getName()); }
};

// New and Delete manage the wrapper's lifetime; each controller must hold its named node until the
// parent wrapper is deleted.
TEST_F(CSNodeTest, ControllersAreDeletedLastFirst) {
  destroyed.clear();
  auto* node = CSNode::New();
  node->init("CS/Test", "Tree.csb");
  for (const char* name : {"A", "B", "C"}) {
    auto* child = new RecordingNode();
    // The reference count is 1 after new; the autorelease is still pending, and addChild and the
    // controller each add one.
    child->autorelease();
    child->setName(name);
    node->root()->addChild(child);
    ASSERT_NE(node->addNodeCtrl(name, "CS/Test/Ctrl.csb"), nullptr);
  }
  // Only the controllers hold the three nodes now.
  for (const char* name : {"A", "B", "C"}) node->root()->getChildByName(name)->removeFromParent();
  // Draining the pool settles the pending autoreleases; since nothing is destroyed, each node's
  // last reference belongs to its controller.
  drainPool();
  EXPECT_TRUE(destroyed.empty());

  // The second controller, the one made for "B".
  CSNode* controller = node->nodeCtrl(1);
  CSNode::Delete(controller);
  EXPECT_EQ(node->nodeCtrl(1), controller) << "a controller is not deleted under its parent";
  CSNode::Delete(nullptr);

  CSNode::Delete(node);
  // Deleting the parent frees its controllers in reverse order of creation.
  EXPECT_EQ(destroyed, (std::vector<std::string>{"C", "B", "A"}));
}

}  // namespace
