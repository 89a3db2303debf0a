// The touch snapshot of one event and the node utilities.

#include <gtest/gtest.h>

#include <vector>

#include "2d/CCNode.h"
#include "base/CCTouch.h"
#include "c2dw/Touch.h"
#include "c2dw/Utility.h"
#include "support/engine/HeadlessEngine.h"

namespace {

using cocos2d::Vec2;

// Engine touches with the given ids; the view is absent, so locations are the view points as given.
struct Touches {
  explicit Touches(const std::vector<int>& ids) {
    for (int id : ids) {
      auto* touch = new cocos2d::Touch();
      // The id doubles as the x coordinate and twice the id as the y, so each location can be
      // traced back to its touch.
      touch->setTouchInfo(id, float(id), float(2 * id));
      list.push_back(touch);
    }
  }
  ~Touches() {
    // Releases the one reference that new gave each touch.
    for (cocos2d::Touch* touch : list) touch->release();
  }
  std::vector<cocos2d::Touch*> list;
};

using TouchTest = enginesupport::HeadlessEngineTest;
using UtilityTest = enginesupport::HeadlessEngineTest;

TEST_F(TouchTest, IdsAndIndexesOfTwoTouches) {
  Touches touches({4, 9});
  const c2dw::Touch snapshot(touches.list);
  EXPECT_EQ(snapshot.count(), 2);
  EXPECT_EQ(snapshot.getIndex(9), 1);
  EXPECT_EQ(snapshot.getIndex(4), 0);
  // An unknown id gives index 0, the same as the first touch, so isExistTouchId is the way to tell
  // the two apart.
  EXPECT_EQ(snapshot.getIndex(7), 0);
  EXPECT_FALSE(snapshot.isExistTouchId(7));
  EXPECT_TRUE(snapshot.isExistTouchId(9));
  EXPECT_EQ(snapshot.getId(1), 9);
  EXPECT_EQ(snapshot.getLocation(1), touches.list[1]->getLocation());
  // Outside the count.
  for (int index : {-1, 2, 32, 1000}) {
    EXPECT_EQ(snapshot.getId(index), -1) << index;
    EXPECT_EQ(snapshot.getLocation(index), Vec2::ZERO) << index;
  }
}

// The snapshot keeps at most 32 touches, the first 32 in order. Id 132, the 33rd, is dropped. An
// empty snapshot still answers 0 for getIndex.
TEST_F(TouchTest, FortyTouchesKeepTheFirstThirtyTwoInOrder) {
  std::vector<int> ids;
  for (int i = 0; i < 40; ++i) ids.push_back(100 + i);
  Touches touches(ids);
  const c2dw::Touch snapshot(touches.list);
  ASSERT_EQ(snapshot.count(), 32);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(snapshot.getId(i), 100 + i);
  EXPECT_FALSE(snapshot.isExistTouchId(132));

  const c2dw::Touch none({});
  EXPECT_EQ(none.count(), 0);
  EXPECT_EQ(none.getIndex(0), 0);
  EXPECT_FALSE(none.isExistTouchId(0));
}

TEST_F(UtilityTest, FindsTheFirstMatchAndScalesX) {
  auto* root = cocos2d::Node::create();
  auto* first = cocos2d::Node::create();
  auto* second = cocos2d::Node::create();
  auto* nested = cocos2d::Node::create();
  first->setName("Twin");
  second->setName("Twin");
  nested->setName("Nested");
  root->addChild(first);
  root->addChild(second);
  first->addChild(nested);
  // With two children named "Twin", both finders return the first in child order. The "//" form
  // found the grandchild "Nested".
  EXPECT_EQ(c2dw::Utility::FindChildrenNode(root, "Twin"), first);
  EXPECT_EQ(c2dw::Utility::FindChildNode(root, "Twin"), first);
  EXPECT_EQ(c2dw::Utility::FindChildrenNode(root, "//Nested"), nested);
  EXPECT_EQ(c2dw::Utility::FindChildrenNode(root, "Nobody"), nullptr);
  EXPECT_EQ(c2dw::Utility::FindChildrenNode(nullptr, "Twin"), nullptr);

  second->setScaleX(2.0f);
  // The results match 25 pixels per unit of scaleX: 2 gives 50 and -1 gives -25. A null node or an
  // unmatched name gives 0.
  EXPECT_EQ(c2dw::Utility::CSNodeScaleXToPixel(second), 50.0f);
  second->setScaleX(-1.0f);
  EXPECT_EQ(c2dw::Utility::CSNodeScaleXToPixel(second), -25.0f);
  nested->setScaleX(2.0f);
  EXPECT_EQ(c2dw::Utility::CSNodeScaleXToPixel(root, "//Nested"), 50.0f);
  EXPECT_EQ(c2dw::Utility::CSNodeScaleXToPixel(root, "Nobody"), 0.0f);
  EXPECT_EQ(c2dw::Utility::CSNodeScaleXToPixel(nullptr), 0.0f);
  EXPECT_EQ(c2dw::Utility::CSNodeScaleXToPixel(nullptr, "Twin"), 0.0f);
}

}  // namespace
