// ProtectedNode: protected children are drawn and entered with the node but are not among its children.

#include "2d/CCProtectedNode.h"
#include "renderer/CCRenderer.h"
#include "support/engine/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace cocos2d;

// Notes its name when drawn.
class NoteNode : public Node {
 public:
  // The journal must outlive the node; `draw` appends the node's name each time it is drawn.
  static NoteNode* make(const std::string& name, std::vector<std::string>* journal) {
    auto* node = new NoteNode();
    node->setName(name);
    node->_journal = journal;
    node->autorelease();
    return node;
  }
  void draw(Renderer*, const Mat4&, uint32_t) override { _journal->push_back(getName()); }

 private:
  std::vector<std::string>* _journal = nullptr;
};

class NoteProtectedNode : public ProtectedNode {
 public:
  // Records "self" so the journal shows where the protected node's own draw falls among its
  // children.
  static NoteProtectedNode* make(std::vector<std::string>* journal) {
    auto* node = new NoteProtectedNode();
    node->_journal = journal;
    node->autorelease();
    return node;
  }
  void draw(Renderer*, const Mat4&, uint32_t) override { _journal->push_back("self"); }

 private:
  std::vector<std::string>* _journal = nullptr;
};

using ProtectedNodeTest = enginesupport::HeadlessEngineTest;

// The journal shows children below zero, then protected children below zero, then the node itself,
// then protected children from zero up, then the rest of the children.
TEST_F(ProtectedNodeTest, DrawOrderChildrenFirstBelowZeroThenProtected) {
  std::vector<std::string> journal;
  NoteProtectedNode* node = NoteProtectedNode::make(&journal);
  node->addChild(NoteNode::make("child-1", &journal), -1);
  node->addChild(NoteNode::make("child+1", &journal), 1);
  node->addProtectedChild(NoteNode::make("prot-2", &journal), -2);
  node->addProtectedChild(NoteNode::make("prot+0", &journal), 0);
  Node* moved = NoteNode::make("prot-moved", &journal);
  node->addProtectedChild(moved, -5);
  // Changing z after the add sorts it with a later arrival, so it now ties with "prot+0" and comes
  // after it.
  moved->setLocalZOrder(0);  // now after prot+0
  node->visit();
  EXPECT_EQ(journal, (std::vector<std::string>{"child-1", "prot-2", "self", "prot+0", "prot-moved", "child+1"}));
  // Protected children are absent from the ordinary child count, yet their parent is still set.
  EXPECT_EQ(node->getChildrenCount(), 2);
  EXPECT_EQ(node->getProtectedChildren().size(), 3);
  EXPECT_EQ(moved->getParent(), node);

  // Colour and opacity cascade to protected children too.
  node->setCascadeOpacityEnabled(true);
  node->setOpacity(100);
  // With cascading on, the opacity reaches protected children as well.
  EXPECT_EQ(moved->getDisplayedOpacity(), 100);
  node->removeProtectedChild(moved);
  // Removal clears the parent pointer and drops the node from the protected list.
  EXPECT_EQ(moved->getParent(), nullptr);
  EXPECT_EQ(node->getProtectedChildren().size(), 2);
}

}  // namespace
