/*
 * Exercises the node tree's ownership rules, which `addChild` calls it refuses, how tags, names
 * and z orders are kept, the lazy sorting of children, removal, and name-pattern search. Ownership
 * is observed through reference counts and through `CountedNode`, whose destructor bumps a
 * test-owned counter, so a test sees exactly when the last reference went. Tests run on the
 * headless engine fixture, whose `drainPool` gives back the reference each freshly created node
 * still owes its autorelease pool. `NodeSearchTest` builds one fixed small tree, and its cases
 * record both which nodes match and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "2d/CCNode.h"
#include "base/ccUtils.h"
#include "support/engine/HeadlessEngine.h"

using namespace cocos2d;

namespace {

// Counts destructor runs.
class CountedNode : public Node {
 public:
  // The counter must outlive the node, since the destructor writes through it. The node leaves
  // with a count of 1 that is owed to the pool, so a parent or the test must hold it before the
  // pool drains.
  static CountedNode* create(int* deaths, const std::string& name = "") {
    auto* node = new CountedNode(deaths);
    node->autorelease();
    node->setName(name);
    return node;
  }
  ~CountedNode() override { ++*_deaths; }

 private:
  // The constructor is private so that every `CountedNode` is made through `create` and so enters
  // the pool.
  explicit CountedNode(int* deaths) : _deaths(deaths) {}
  int* _deaths;
};

// Reads names in the order given, which lets tests compare whole sequences in one check.
std::vector<std::string> names(const std::vector<Node*>& nodes) {
  std::vector<std::string> result;
  for (Node* node : nodes) result.push_back(node->getName());
  return result;
}

// Copies the children in their stored order, which stays insertion order until `sortAllChildren`
// runs; the lazy-sort test depends on seeing that unsorted order.
std::vector<std::string> childNames(Node* parent) {
  std::vector<Node*> children(parent->getChildren().begin(), parent->getChildren().end());
  return names(children);
}

Node* named(const std::string& name) {
  Node* node = Node::create();
  node->setName(name);
  return node;
}

class NodeTreeTest : public enginesupport::HeadlessEngineTest {};

TEST_F(NodeTreeTest, ParentRetainsChildAndRemovalMayDeleteIt) {
  int deaths = 0;
  Node* parent = Node::create();
  parent->retain();
  Node* child = CountedNode::create(&deaths);
  parent->addChild(child);
  // A count of 2 is the creation reference still owed to the pool plus the one taken by
  // `addChild`.
  EXPECT_EQ(child->getReferenceCount(), 2u);
  EXPECT_EQ(child->getParent(), parent);

  // After the drain, only the parent's reference is left, so the next removal deletes the child.
  drainPool();
  EXPECT_EQ(child->getReferenceCount(), 1u);
  child->removeFromParent();  // the last reference goes inside
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(parent->getChildrenCount(), 0);
  // Balances the `retain` taken after `create`.
  parent->release();
}

TEST_F(NodeTreeTest, ParentDestructorReleasesChildrenAndClearsTheirParent) {
  int deaths = 0;
  Node* parent = Node::create();
  parent->retain();
  Node* kept = CountedNode::create(&deaths);
  // The test's own retain keeps this child alive after its parent dies, so the test can check that
  // its parent pointer was cleared.
  kept->retain();
  parent->addChild(kept);
  parent->addChild(CountedNode::create(&deaths));
  drainPool();

  parent->release();
  // Only the unretained child died with the parent; `kept` survives at a count of 1.
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(kept->getParent(), nullptr);
  kept->release();
  EXPECT_EQ(deaths, 2);
}

TEST_F(NodeTreeTest, AddChildRefusesNullParentedSelfAndAncestors) {
  Node* root = Node::create();
  Node* middle = Node::create();
  Node* leaf = Node::create();
  root->addChild(middle);
  middle->addChild(leaf);
  Node* other = Node::create();

  root->addChild(nullptr);
  root->addChild(nullptr, 3);
  other->addChild(leaf);  // already has a parent
  leaf->addChild(leaf);   // itself
  leaf->addChild(root);   // its own ancestor
  // The overload that also takes a z and a tag refuses an ancestor just as the plain form does.
  middle->addChild(root, 0, 7);

  EXPECT_EQ(root->getChildrenCount(), 1);
  EXPECT_EQ(other->getChildrenCount(), 0);
  EXPECT_EQ(leaf->getChildrenCount(), 0);
  EXPECT_EQ(leaf->getParent(), middle);
  EXPECT_EQ(root->getParent(), nullptr);
  // A count of 1 shows that none of the refused calls retained `root`, so a refused add leaks
  // nothing.
  EXPECT_EQ(root->getReferenceCount(), 1u);
}

TEST_F(NodeTreeTest, AddChildOverloadsKeepOrSetTagAndName) {
  Node* parent = Node::create();
  Node* a = named("a");
  a->setTag(5);
  a->setLocalZOrder(4);
  // The one-argument form takes the node's own z, tag and name. The form with an int third
  // argument sets the tag and keeps the name, and the form with a string third argument replaces
  // the name.
  parent->addChild(a);  // keeps z, name and tag
  EXPECT_EQ(a->getLocalZOrder(), 4);
  EXPECT_EQ(a->getTag(), 5);
  EXPECT_EQ(a->getName(), "a");

  Node* b = named("b");
  parent->addChild(b, 2, 9);
  EXPECT_EQ(b->getTag(), 9);
  EXPECT_EQ(b->getName(), "b");

  Node* c = named("c");
  parent->addChild(c, -1, std::string("renamed"));
  EXPECT_EQ(c->getName(), "renamed");
  EXPECT_EQ(c->getLocalZOrder(), -1);

  EXPECT_EQ(parent->getChildByTag(9), b);
  // Looking up `INVALID_TAG` finds nothing, so untagged children cannot be reached by tag.
  EXPECT_EQ(parent->getChildByTag(Node::INVALID_TAG), nullptr);
  EXPECT_EQ(parent->getChildByName("renamed"), c);
  EXPECT_EQ(parent->getChildByName("c"), nullptr);
  EXPECT_EQ(parent->getChildByName(""), nullptr);
}

// Sorting is by ascending z, with ties in arrival order. With a=1, b=-2, c=1 and d=0 this gives b,
// d, a, c.
TEST_F(NodeTreeTest, ChildrenSortLazilyByZThenArrival) {
  Node* parent = Node::create();
  parent->addChild(named("a"), 1);
  parent->addChild(named("b"), -2);
  parent->addChild(named("c"), 1);
  parent->addChild(named("d"), 0);
  // Insertion order until the next sort.
  EXPECT_EQ(childNames(parent), (std::vector<std::string>{"a", "b", "c", "d"}));

  parent->sortAllChildren();
  EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "d", "a", "c"}));

  // Re-setting a z takes a new arrival number: "a" now comes after "c".
  parent->getChildByName("a")->setLocalZOrder(0);
  // Passing through 0 first makes each setter call a real change. Setting an unchanged z keeps the
  // old arrival, as the next block shows.
  parent->getChildByName("a")->setLocalZOrder(1);
  parent->sortAllChildren();
  EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "d", "c", "a"}));

  // Setting the same z again changes nothing.
  parent->getChildByName("c")->setLocalZOrder(1);
  parent->sortAllChildren();
  EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "d", "c", "a"}));
}

TEST_F(NodeTreeTest, RemoveByTagAndNameAndAll) {
  int deaths = 0;
  Node* parent = Node::create();
  parent->retain();
  // The name is set twice, by `create` and again by the string overload; removal by name must find
  // the child either way.
  parent->addChild(CountedNode::create(&deaths, "x"), 0, std::string("x"));
  parent->addChild(CountedNode::create(&deaths), 0, 3);
  parent->addChild(CountedNode::create(&deaths, "y"));
  // After the drain, the parent holds the only reference to each child, so each removal below
  // kills one.
  drainPool();

  // Removing a missing name or tag does nothing and is not an error.
  parent->removeChildByName("missing");
  parent->removeChildByTag(42);
  EXPECT_EQ(parent->getChildrenCount(), 3);
  parent->removeChildByName("x");
  parent->removeChildByTag(3);
  EXPECT_EQ(deaths, 2);
  parent->removeAllChildren();
  EXPECT_EQ(deaths, 3);
  parent->release();
}

// A small tree for name searches:
//   root
//   +- a
//   |  +- b1
//   |  |  +- c
//   |  +- c
//   +- b2
//   |  +- c
//   +- x.y
//   +- (unnamed)
class NodeSearchTest : public NodeTreeTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first so the engine exists before any node is made.
    NodeTreeTest::SetUp();
    root = Node::create();
    Node* a = named("a");
    Node* b1 = named("b1");
    b1->addChild(named("c"));
    a->addChild(b1);
    a->addChild(named("c"));
    Node* b2 = named("b2");
    b2->addChild(named("c"));
    root->addChild(a);
    root->addChild(b2);
    root->addChild(named("x.y"));
    // The last child is left unnamed so the cases can show how empty names behave.
    root->addChild(Node::create());
  }

  // Parent name + "/" + name of each match, in enumeration order.
  std::vector<std::string> find(const std::string& pattern) const {
    std::vector<std::string> result;
    for (Node* node : utils::findChildren(*root, pattern)) {
      // Direct children of `root` report "root", because `root` itself has no name; the unnamed
      // child therefore shows as "root/".
      std::string parentName = node->getParent() == root ? "root" : node->getParent()->getName();
      result.push_back(parentName + "/" + node->getName());
    }
    return result;
  }

  Node* root = nullptr;
};

TEST_F(NodeSearchTest, NamesAreWholeMatchRegularExpressions) {
  struct Case {
    const char* pattern;
    std::vector<std::string> expected;
  };
  // Matches come in enumeration order. For example, ".*" lists all four direct children, including
  // the unnamed one as "root/", while "" finds nothing, so an empty pattern does not stand for an
  // empty name.
  const Case cases[] = {
      {"a", {"root/a"}},
      {"b", {}},            // whole-name match only
      {"b.", {"root/b2"}},  // '.' is a pattern
      {"x.y", {"root/x.y"}},
      {"x\\.y", {"root/x.y"}},
      {"b[0-9]", {"root/b2"}},
      {"a/b1", {"a/b1"}},
      {"a/.*", {"a/b1", "a/c"}},
      {"[ab].*/c", {"a/c", "b2/c"}},
      {"a/b1/c", {"b1/c"}},
      {"//c", {"a/c", "b1/c", "b2/c"}},  // a's children, then a's subtree, then b2's
      {"//b.*", {"root/b2", "a/b1"}},
      {"//.*/c", {"a/c", "b2/c", "b1/c"}},
      {".*", {"root/a", "root/b2", "root/x.y", "root/"}},
      {"c/..", {"a/c", "b2/c"}},  // one alphanumeric level deeper first, never up
      {"b1/..", {"a/b1"}},
      {"a/..", {}},
      {"", {}},   // the unnamed child is not found by an empty name
      {"(", {}},  // malformed: matches nothing
      {"//[", {}},
      {"a/*", {}},
  };
  // The pattern goes into the failure message so a failing case can be told apart in the table.
  for (const Case& c : cases) EXPECT_EQ(find(c.pattern), c.expected) << "pattern " << c.pattern;
}

TEST_F(NodeSearchTest, EnumerationStopsWhenTheCallbackSaysSo) {
  int calls = 0;
  // Three nodes match "//c"; the callback returns true on its second call, so enumeration stops
  // there and `enumerateChildren` reports that it was stopped.
  bool stopped = root->enumerateChildren("//c", [&calls](Node*) { return ++calls == 2; });
  EXPECT_TRUE(stopped);
  EXPECT_EQ(calls, 2);
  // If the callback never asks to stop, the call returns false after visiting every match.
  EXPECT_FALSE(root->enumerateChildren("//c", [](Node*) { return false; }));
}

TEST_F(NodeSearchTest, FindChildLooksAtDirectChildrenFirstThenDepthFirst) {
  // "c" is not a direct child of `root`, so the first depth-first match wins. That is a's own
  // child "c", checked before b1's subtree, not b1's "c".
  EXPECT_EQ(utils::findChild(root, "c"), root->getChildByName("a")->getChildByName("c"));
  EXPECT_EQ(utils::findChild(root, "b2"), root->getChildByName("b2"));
  EXPECT_EQ(utils::findChild(root, "nothing"), nullptr);
  // A null root yields null rather than failing.
  EXPECT_EQ(utils::findChild(nullptr, "c"), nullptr);
}

}  // namespace
