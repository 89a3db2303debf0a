// Node components: one per name, retained by the node, told when they come and go.

#include "2d/CCComponent.h"
#include "2d/CCNode.h"
#include "support/engine/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cocos2d::Component;
using cocos2d::Node;

// Logs "add <name>" and "remove <name>" into a journal it does not own, so the vector must outlive
// every component that writes to it.
class NoteComponent : public Component {
 public:
  NoteComponent(std::string name, std::vector<std::string>* journal) : _journal(journal) { setName(name); }
  void onAdd() override { _journal->push_back("add " + getName()); }
  void onRemove() override { _journal->push_back("remove " + getName()); }

 private:
  std::vector<std::string>* _journal;
};

using NodeComponentTest = enginesupport::HeadlessEngineTest;

TEST_F(NodeComponentTest, OnePerNameRetainedAndNotified) {
  std::vector<std::string> journal;
  Node* node = Node::create();
  auto* a = new NoteComponent("a", &journal);
  auto* b = new NoteComponent("b", &journal);
  auto* twin = new NoteComponent("a", &journal);
  // new leaves each component with one reference and autorelease hands it to the pool, so a count
  // of 2 after addComponent shows the node's own retain.
  for (Component* c : {static_cast<Component*>(a), static_cast<Component*>(b), static_cast<Component*>(twin)}) {
    c->autorelease();
  }
  Component* unnamed = Component::create();

  EXPECT_TRUE(node->addComponent(a));
  EXPECT_EQ(a->getReferenceCount(), 2u);
  EXPECT_EQ(a->getOwner(), node);
  // Refused adds write nothing to the journal. twin shares the name "a", and unnamed is refused as
  // well.
  EXPECT_FALSE(node->addComponent(twin)) << "name in use";
  EXPECT_FALSE(node->addComponent(unnamed));
  EXPECT_FALSE(node->addComponent(nullptr));
  Node* other = Node::create();
  EXPECT_FALSE(other->addComponent(a)) << "attached elsewhere";
  EXPECT_TRUE(node->addComponent(b));
  EXPECT_EQ(node->getComponent("a"), a);
  EXPECT_EQ(node->getComponent("b"), b);
  EXPECT_EQ(node->getComponent("c"), nullptr);

  EXPECT_TRUE(node->removeComponent("a"));
  EXPECT_FALSE(node->removeComponent("a"));
  EXPECT_EQ(a->getOwner(), nullptr);
  // Back to the pool's single reference, so the node has released its own.
  EXPECT_EQ(a->getReferenceCount(), 1u);
  EXPECT_TRUE(other->addComponent(a));
  EXPECT_EQ(a->getOwner(), other);

  // Retaining node keeps it alive through the drain, so other's end logs "remove a" before node's
  // release logs "remove b".
  node->retain();
  drainPool();      // `other` goes and lets its component go
  node->release();  // and so does `node`
  EXPECT_EQ(journal, (std::vector<std::string>{"add a", "add b", "remove a", "add a", "remove a", "remove b"}));
}

}  // namespace
