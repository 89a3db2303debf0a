// Ripples through the scene host: only beginning touches of the running script scene start them.
#include <gtest/gtest.h>

#include <vector>

#include "ShellFixture.h"
#include "base/CCEventTouch.h"
#include "c2dw/CSNode.h"
#include "editor-support/cocostudio/ActionTimeline/CCActionTimeline.h"
#include "scn/System.h"
#include "support/csb/ServiceLayouts.h"
#include "toucheffect/Manager.h"

namespace shelltest {
namespace {

using Code = cocos2d::EventTouch::EventCode;

class TouchRippleTest : public ShellTest {
protected:
  // The ripples that play "Touch" (timeline frames 1 to 10), by index.
  static std::vector<int> rippling() {
    std::vector<int> playing;
    toucheffect::Manager& ripples = scn::System::getInstance()->touchEffects();
    for (int i = 0; i < toucheffect::Manager::kCount; ++i) {
      const c2dw::CSNode* node = ripples.node(i);
      // A node counts only while it animates a timeline that starts at frame 1, so a node running
      // any other timeline is left out.
      if (node->isAnimating() && node->getTimeline()->getStartFrame() == 1) playing.push_back(i);
    }
    return playing;
  }
};

TEST_F(TouchRippleTest, OnlyBeginningTouchesStartRipples) {
  // The service layouts are written into the fixture's folder before the scene list and the boot.
  ASSERT_TRUE(csbsupport::writeServiceLayouts(folder.string()));
  writeScenes({{.name = "Logo"}});
  boot();
  runFrames(4);
  ASSERT_NE(host(), nullptr);
  // No ripple plays after four frames, so any ripple below comes from the touches.
  ASSERT_TRUE(rippling().empty());

  // Each non-beginning code is sent with the same two points and must start nothing; streaming the
  // code tells failures apart.
  for (Code code : {Code::MOVED, Code::ENDED, Code::CANCELLED}) {
    touch(static_cast<int>(code), {{300, 600}, {200, 400}});
    EXPECT_TRUE(rippling().empty()) << static_cast<int>(code);
  }
  touch(static_cast<int>(Code::BEGAN), {{300, 600}, {200, 400}});
  // One beginning touch with two points takes ripples 0 and 1 in point order, each placed at its
  // point.
  EXPECT_EQ(rippling(), (std::vector<int>{0, 1}));
  toucheffect::Manager& ripples = scn::System::getInstance()->touchEffects();
  EXPECT_EQ(ripples.node(0)->getPosition(), cocos2d::Vec2(300, 600));
  EXPECT_EQ(ripples.node(1)->getPosition(), cocos2d::Vec2(200, 400));
  EXPECT_EQ(count("call Logo onTouchBegan(C2dw.Touch)"), 1) << "the script still gets the touches";
}

}  // namespace
}  // namespace shelltest
