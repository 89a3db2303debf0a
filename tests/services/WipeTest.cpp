// Screen wipes: the state of the last wipe-in or wipe-out across frames, kept across detach and attach,
// and the kinds that name no layout.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "2d/CCNode.h"
#include "c2dw/CSNode.h"
#include "services/LayoutFixture.h"
#include "wipe/Manager.h"

namespace {

using wipe::Manager;

class WipeTest : public servicetest::LayoutTest {
protected:
  void SetUp() override {
    LayoutTest::SetUp();
    // "WipeIn" and "WipeOut" run 10 timeline frames each: 5 updates, ended at the 6th.
    for (const char* file : {"MoveWipe.csb", "CurtainWipe.csb", "BlackFadeWipe.csb"}) {
      save(std::string("CS/UI/ScreenWipe/") + file,
           servicetest::animatedLayout({{"Wait", 0, 1}, {"WipeIn", 10, 20}, {"WipeOut", 30, 40}}, 40));
    }
    rootNode = cocos2d::Node::create();
    // The root node hangs on the scene at z-order 999.
    scene->addChild(rootNode, 999);
  }

  // The animation each layout plays: "Wait", "WipeIn", "WipeOut", by its first frame.
  static std::string animationOf(const c2dw::CSNode* node) {
    switch (node->getTimeline()->getStartFrame()) {
      case 0: return "Wait";
      case 10: return "WipeIn";
      case 30: return "WipeOut";
    }
    return "?";
  }

  cocos2d::Node* rootNode = nullptr;
};

// One row: a call (or frames passing), then the three answers.
struct Step {
  std::string call;  // "in0".."in2", "out", "frames N"
  bool isWipeIn;
  bool isWipeInEnd;
  bool isWipeOutEnd;
};

// Before any call, only isWipeOutEnd is true. A wipe-in is not ended after 3 frames but is after
// 6. A wipe-out clears all three flags until it ends. At the end, layout 1 still shows "WipeIn",
// because in2 moved to layout 2 and the last "out" played there.
TEST_F(WipeTest, TheStateFollowsTheLastCallAndItsAnimation) {
  Manager manager;
  manager.attach(rootNode);
  EXPECT_EQ(manager.kind(), Manager::kNoKind);
  const std::vector<Step> steps = {
      {"start", false, false, true},
      {"in0", true, false, false},
      {"frames 3", true, false, false},
      {"frames 3", true, true, false},
      {"out", false, false, false},
      {"frames 6", false, false, true},
      {"in1", true, false, false},
      {"frames 6", true, true, false},
      {"in2", true, false, false},
      {"frames 6", true, true, false},
      {"out", false, false, false},
      {"frames 6", false, false, true},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    SCOPED_TRACE(testing::Message() << i << ": " << s.call);
    if (s.call.rfind("in", 0) == 0) {
      // The digit after "in" is the kind passed to wipeIn.
      manager.wipeIn(s.call[2] - '0');
    } else if (s.call == "out") {
      manager.wipeOut();
    } else if (s.call.rfind("frames ", 0) == 0) {
      runFrames(std::stoi(s.call.substr(7)));
    }
    EXPECT_EQ(manager.isWipeIn(), s.isWipeIn);
    EXPECT_EQ(manager.isWipeInEnd(), s.isWipeInEnd);
    EXPECT_EQ(manager.isWipeOutEnd(), s.isWipeOutEnd);
  }
  EXPECT_EQ(manager.kind(), 2);
  EXPECT_EQ(animationOf(manager.node(0)), "WipeOut");
  EXPECT_EQ(animationOf(manager.node(1)), "WipeIn") << "an earlier layout keeps what it last showed";
  EXPECT_EQ(animationOf(manager.node(2)), "WipeOut");
}

TEST_F(WipeTest, LayoutsHangUnderTheRootNodeAndKeepTheirStateAcrossScenes) {
  Manager manager;
  EXPECT_EQ(Manager::getInstance(), &manager);
  // The layouts already exist and play "Wait" before any attach.
  for (int kind = 0; kind < Manager::kKindCount; ++kind) EXPECT_EQ(animationOf(manager.node(kind)), "Wait");
  manager.attach(rootNode);
  ASSERT_EQ(rootNode->getChildrenCount(), 3u);
  for (int kind = 0; kind < Manager::kKindCount; ++kind) {
    EXPECT_EQ(manager.node(kind)->root()->getParent(), rootNode);
    EXPECT_EQ(manager.node(kind)->root()->getLocalZOrder(), 1000);
  }

  manager.wipeIn(1);
  runFrames(6);
  ASSERT_TRUE(manager.isWipeInEnd());
  // Detach takes the layouts off the root node but keeps the wipe state. After attaching to a new
  // root, the wipe-in is still ended, and wipeOut plays on the layout of kind 1.
  manager.detach(rootNode);
  EXPECT_EQ(rootNode->getChildrenCount(), 0u);
  EXPECT_TRUE(manager.isWipeIn());

  auto* nextRoot = cocos2d::Node::create();
  scene->addChild(nextRoot, 999);
  manager.attach(nextRoot);
  EXPECT_TRUE(manager.isWipeInEnd()) << "the wipe-in still covers the screen";
  EXPECT_EQ(animationOf(manager.node(1)), "WipeIn");
  manager.wipeOut();
  EXPECT_EQ(animationOf(manager.node(1)), "WipeOut") << "the same layout wipes out";
  runFrames(6);
  EXPECT_TRUE(manager.isWipeOutEnd());
}

// A wipe-out before any wipe-in plays nothing and counts as ended. Kinds 3, -1 and 100 are
// ignored, whether the kind is still unset or already set to 0.
TEST_F(WipeTest, KindsThatNameNoLayout) {
  Manager manager;
  manager.attach(rootNode);
  // Before any wipe-in: a wipe-out plays nothing and the wipe-out counts as ended.
  manager.wipeOut();
  EXPECT_FALSE(manager.isWipeIn());
  EXPECT_TRUE(manager.isWipeOutEnd());
  EXPECT_FALSE(manager.isWipeInEnd());
  for (int kind = 0; kind < Manager::kKindCount; ++kind) EXPECT_EQ(animationOf(manager.node(kind)), "Wait");

  // A bad kind is ignored: the state of the last good wipe stays.
  for (int bad : {3, -1, 100}) {
    manager.wipeIn(bad);
    EXPECT_FALSE(manager.isWipeIn()) << bad;
    EXPECT_EQ(manager.kind(), Manager::kNoKind) << bad;
  }
  manager.wipeIn(0);
  manager.wipeIn(3);
  EXPECT_EQ(manager.kind(), 0);
  EXPECT_TRUE(manager.isWipeIn());
}

// Without CurtainWipe.csb, only two layouts hang on the root. A wipe of kind 1 ends at once, both
// in and out, and detach still removes the two that are there.
TEST_F(WipeTest, AMissingLayoutIsLeftOut) {
  std::filesystem::remove(dir.path() + "CS/UI/ScreenWipe/CurtainWipe.csb");
  Manager manager;
  manager.attach(rootNode);
  EXPECT_EQ(rootNode->getChildrenCount(), 2u);
  manager.wipeIn(1);
  EXPECT_TRUE(manager.isWipeInEnd()) << "nothing to wait for";
  manager.wipeOut();
  EXPECT_TRUE(manager.isWipeOutEnd());
  manager.detach(rootNode);
  EXPECT_EQ(rootNode->getChildrenCount(), 0u);
}

}  // namespace
