// Touch ripples: a pool of ten, reused in pool order, only inside the safe area, reset at attach and
// detach.

#include <gtest/gtest.h>

#include <vector>

#include "2d/CCNode.h"
#include "base/CCTouch.h"
#include "c2dw/CSNode.h"
#include "c2dw/Touch.h"
#include "platform/CCGLView.h"
#include "services/LayoutFixture.h"
#include "support/engine/HeadlessView.h"
#include "toucheffect/Manager.h"

namespace {

using cocos2d::Vec2;
using toucheffect::Manager;

class TouchEffectTest : public servicetest::LayoutTest {
protected:
  void SetUp() override {
    LayoutTest::SetUp();
    // The layout has "Wait" on frames 0 to 1 and "Touch" on frames 10 to 30. rippling tells the
    // two apart by their start frames, 0 and 10.
    save("CS/Effect/StageEffect/TouchEffect.csb", servicetest::animatedLayout({{"Wait", 0, 1}, {"Touch", 10, 30}}, 30));
    layer = cocos2d::Node::create();
    scene->addChild(layer);
  }
  void TearDown() override {
    // Each touch made by touchesAt is released once here; the snapshots that refer to them are
    // local to the test and already gone.
    for (cocos2d::Touch* touch : touches) touch->release();
    LayoutTest::TearDown();
  }

  // Engine touches at the given view points.
  std::vector<cocos2d::Touch*> touchesAt(const std::vector<Vec2>& points) {
    std::vector<cocos2d::Touch*> list;
    for (const Vec2& p : points) {
      auto* touch = new cocos2d::Touch();
      // The id is the running count, so ids stay unique across several calls in one test.
      touch->setTouchInfo(int(touches.size()), p.x, p.y);
      touches.push_back(touch);
      list.push_back(touch);
    }
    return list;
  }
  // The indexes of the ripples playing "Touch".
  std::vector<int> rippling(const Manager& manager) const {
    std::vector<int> playing;
    for (int i = 0; i < Manager::kCount; ++i) {
      const c2dw::CSNode* node = manager.node(i);
      // Only the start frame separates "Touch" (10) from "Wait" (0); a node that has stopped is
      // not counted.
      if (node->isAnimating() && node->getTimeline()->getStartFrame() == 10) playing.push_back(i);
    }
    return playing;
  }
  // A 720x1280 view; with `insets`, a safe area 44 points short at the top and 34 at the bottom.
  void useView(bool insets) {
    auto* view = enginesupport::HeadlessView::create(720, 1280);
    director()->setOpenGLView(view);
    // The design size equals the view size under SHOW_ALL, so view points and design points
    // coincide.
    view->setDesignResolutionSize(720, 1280, cocos2d::ResolutionPolicy::SHOW_ALL);
    if (insets) {
      view->setSafeAreaInsets({44, 0, 34, 0});
      view->updateSafeArea();
    }
  }

  std::vector<cocos2d::Touch*> touches;
  cocos2d::Node* layer = nullptr;
};

TEST_F(TouchEffectTest, AttachHangsTenRipplesOnTheLayer) {
  Manager manager;
  EXPECT_EQ(Manager::getInstance(), &manager);
  manager.attach(layer);
  ASSERT_EQ(layer->getChildrenCount(), 10u);
  for (int i = 0; i < Manager::kCount; ++i) {
    ASSERT_NE(manager.node(i)->root(), nullptr);
    EXPECT_EQ(manager.node(i)->root()->getParent(), layer);
    EXPECT_EQ(manager.node(i)->root()->getLocalZOrder(), 1002);
  }
}

// runFrames(2) lets "Wait" end first; DetachAndAttachResetEveryRippleToWait shows that no ripple
// starts while "Wait" plays. With 11 points and ten nodes, the eleventh touch finds no idle node.
TEST_F(TouchEffectTest, ElevenTouchesRippleTheTenIdleNodesInOrder) {
  useView(false);
  Manager manager;
  manager.attach(layer);
  runFrames(2);
  std::vector<Vec2> points;
  for (int i = 0; i < 11; ++i) points.emplace_back(20.0f + 10 * i, 300.0f + i);
  const c2dw::Touch snapshot(touchesAt(points));
  manager.startTouches(snapshot);
  EXPECT_EQ(rippling(manager), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // Node i sits at the location of snapshot touch i, so the ripples are assigned in pool order.
  for (int i = 0; i < Manager::kCount; ++i) EXPECT_EQ(manager.node(i)->getPosition(), snapshot.getLocation(i)) << i;

  // All ten playing: none restarts, none moves.
  runFrames(2);
  const int frame = manager.node(0)->animCurrentFrame();
  manager.startAt(Vec2(5, 5));
  EXPECT_EQ(manager.node(0)->animCurrentFrame(), frame);
  for (int i = 0; i < Manager::kCount; ++i) EXPECT_NE(manager.node(i)->getPosition(), Vec2(5, 5)) << i;

  // Finished ripples are reused from the first.
  runFrames(20);
  EXPECT_TRUE(rippling(manager).empty());
  manager.startAt(Vec2(5, 5));
  EXPECT_EQ(rippling(manager), std::vector<int>{0});
  EXPECT_EQ(manager.node(0)->getPosition(), Vec2(5, 5));
}

TEST_F(TouchEffectTest, OnlyPointsInTheSafeAreaRipple) {
  struct Case {
    const char* name;
    bool insets;
    Vec2 point;
    bool ripples;
  };
  // With insets, the bottom edge at y = 34 still counts as inside. Without insets, even the top
  // strip ripples.
  const Case cases[] = {
      {"inside", true, {360, 640}, true},
      {"the top strip", true, {360, 1260}, false},
      {"the bottom strip", true, {360, 10}, false},
      {"the safe area's edge", true, {360, 34}, true},
      {"no safe-area rectangle", false, {360, 1260}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useView(c.insets);
    Manager manager;
    manager.attach(layer);
    runFrames(2);
    manager.startAt(c.point);
    EXPECT_EQ(rippling(manager).size(), c.ripples ? 1u : 0u);
    // Detaching empties the layer, so the next case's manager hangs its ten nodes on an empty
    // layer.
    manager.detach(layer);
  }
}

TEST_F(TouchEffectTest, DetachAndAttachResetEveryRippleToWait) {
  Manager manager;
  manager.attach(layer);
  runFrames(2);
  // Four calls at the same point take four different idle nodes.
  for (int i = 0; i < 4; ++i) manager.startAt(Vec2(100, 100));
  ASSERT_EQ(rippling(manager).size(), 4u);

  manager.detach(layer);
  EXPECT_EQ(layer->getChildrenCount(), 0u);
  EXPECT_TRUE(rippling(manager).empty());
  // Detach resets every node to "Wait" (start frame 0) as well as removing it from the layer.
  for (int i = 0; i < Manager::kCount; ++i) EXPECT_EQ(manager.node(i)->getTimeline()->getStartFrame(), 0) << i;

  auto* next = cocos2d::Node::create();
  scene->addChild(next);
  manager.attach(next);
  EXPECT_EQ(next->getChildrenCount(), 10u);
  for (int i = 0; i < Manager::kCount; ++i) EXPECT_EQ(manager.node(i)->getTimeline()->getStartFrame(), 0) << i;
  // "Wait" still plays for a frame: no ripple until it ends.
  manager.startAt(Vec2(100, 100));
  EXPECT_TRUE(rippling(manager).empty());
  runFrames(2);
  manager.startAt(Vec2(100, 100));
  EXPECT_EQ(rippling(manager), std::vector<int>{0});
}

TEST_F(TouchEffectTest, WithoutItsLayoutTheServiceGoesOnWithoutRipples) {
  // With the layout file removed, attach adds no children, and startAt and detach still run
  // without failing.
  std::filesystem::remove(dir.path() + "CS/Effect/StageEffect/TouchEffect.csb");
  Manager manager;
  manager.attach(layer);
  EXPECT_EQ(layer->getChildrenCount(), 0u);
  manager.startAt(Vec2(100, 100));
  manager.detach(layer);
}

}  // namespace
