// The saving mark: built at load and at every attach, dropped at every detach, "SaveEnd" after each
// write, also for a write made between scenes.

#include <gtest/gtest.h>

#include "2d/CCNode.h"
#include "base/CCUserDefault.h"
#include "save/Manager.h"
#include "save/SaveInfo.h"
#include "services/LayoutFixture.h"

namespace {

using save::SaveInfo;

class SaveInfoTest : public servicetest::LayoutTest {
protected:
  // Writes a layout where "Wait" covers frames 0 to 2 and "SaveEnd" covers frames 10 to 20, at the
  // path SaveInfo loads. It then adds a root node at z order 999 for the mark to attach to.
  void SetUp() override {
    LayoutTest::SetUp();
    // "SaveEnd" runs 10 timeline frames: 5 updates.
    save("CS/UI/SavingMark/SavingMark.csb", servicetest::animatedLayout({{"Wait", 0, 2}, {"SaveEnd", 10, 20}}, 20));
    rootNode = cocos2d::Node::create();
    scene->addChild(rootNode, 999);
  }

  bool playingSaveEnd(const SaveInfo& info) const {
    c2dw::CSNode* node = info.node();
    // SaveEnd is recognised by its start frame of 10; "Wait" starts at 0.
    return node && node->isAnimating() && node->getTimeline()->getStartFrame() == 10;
  }
  // Runs frames with the mark's update after each, as the save manager's update does.
  void frames(SaveInfo& info, int n) {
    // Each frame runs before update, so update sees the animation state that frame produced.
    for (int i = 0; i < n; ++i) {
      runFrames(1);
      info.update();
    }
  }

  cocos2d::Node* rootNode = nullptr;
};

TEST_F(SaveInfoTest, ASaveWhileAttachedPlaysSaveEndUntilUpdateSeesItStop) {
  SaveInfo info;
  info.load();
  c2dw::CSNode* built = info.node();
  ASSERT_NE(built, nullptr);
  info.attach(rootNode);
  EXPECT_EQ(info.node(), built) << "attach after load builds no second node";
  ASSERT_EQ(built->root()->getParent(), rootNode);
  EXPECT_EQ(built->root()->getLocalZOrder(), 1001);
  frames(info, 3);

  info.onSaved();
  EXPECT_TRUE(info.isPlayingEnd());
  EXPECT_TRUE(playingSaveEnd(info));
  // isPlayingEnd clears only on the update after SaveEnd stops. It is still set after 4 frames and
  // cleared within the next 2.
  frames(info, 4);
  EXPECT_TRUE(info.isPlayingEnd());
  frames(info, 2);
  EXPECT_FALSE(info.isPlayingEnd());
  EXPECT_TRUE(built->isAnimEnd());
  frames(info, 3);
  EXPECT_TRUE(built->isAnimEnd()) << "nothing further is started";
}

TEST_F(SaveInfoTest, TwoSavesInARowRestartSaveEnd) {
  SaveInfo info;
  info.attach(rootNode);
  info.onSaved();
  frames(info, 3);
  EXPECT_GT(info.node()->animCurrentFrame(), 0);
  info.onSaved();
  // A second onSaved restarts SaveEnd at frame 0, so the full frame count starts over from that
  // call.
  EXPECT_EQ(info.node()->animCurrentFrame(), 0) << "from its beginning";
  frames(info, 4);
  EXPECT_TRUE(info.isPlayingEnd()) << "set until the second run has finished";
  frames(info, 2);
  EXPECT_FALSE(info.isPlayingEnd());
}

TEST_F(SaveInfoTest, ASaveBetweenScenesPlaysInTheNextScene) {
  SaveInfo info;
  info.attach(rootNode);
  cocos2d::Node* oldRoot = info.node()->root();
  // The retain keeps the old root alive after detach removes it, so its parent can still be
  // checked; the release balances it.
  oldRoot->retain();
  info.onSaved();
  frames(info, 2);
  info.detach(rootNode);
  EXPECT_EQ(info.node(), nullptr);
  EXPECT_EQ(oldRoot->getParent(), nullptr);
  oldRoot->release();

  // With no node, onSaved only sets the flag. update cannot clear it, because clearing needs a
  // node that is seen to have stopped.
  info.onSaved();
  EXPECT_TRUE(info.isPlayingEnd()) << "set also without a node";
  info.update();
  EXPECT_TRUE(info.isPlayingEnd()) << "no node to see it stop";

  // Attaching while the flag is set starts SaveEnd on the new node from frame 0.
  info.attach(rootNode);
  ASSERT_NE(info.node(), nullptr);
  EXPECT_TRUE(playingSaveEnd(info)) << "the new node plays it at once";
  EXPECT_EQ(info.node()->animCurrentFrame(), 0);
  frames(info, 6);
  EXPECT_FALSE(info.isPlayingEnd());
}

TEST_F(SaveInfoTest, AMissingLayoutLeavesAMarkWithoutRoot) {
  // Without the layout, attach adds no child. The node then counts as ended, so the first update
  // clears the flag.
  std::filesystem::remove(dir.path() + "CS/UI/SavingMark/SavingMark.csb");
  SaveInfo info;
  info.attach(rootNode);
  EXPECT_EQ(rootNode->getChildrenCount(), 0u);
  info.onSaved();
  info.update();
  EXPECT_FALSE(info.isPlayingEnd()) << "an unloaded node counts as ended";
  info.detach(rootNode);
  EXPECT_EQ(info.node(), nullptr);
}

TEST_F(SaveInfoTest, TheSaveManagerCarriesTheMarkThroughItsScenesAndWrites) {
  // Dropping the UserDefault instance before moving the writable path makes the manager's store
  // open under the test folder. The second call at the end drops it again.
  cocos2d::UserDefault::destroyInstance();
  cocos2d::FileUtils::getInstance()->setWritablePath(dir.path() + "user/");
  {
    save::Manager manager;
    const SaveInfo& info = manager.saveInfo();
    ASSERT_NE(info.node(), nullptr) << "the construction loads the mark";
    cocos2d::Node* built = info.node()->root();
    manager.attach(rootNode);
    EXPECT_EQ(info.node()->root(), built) << "no second node";
    EXPECT_EQ(built->getParent(), rootNode);

    EXPECT_FALSE(info.isPlayingEnd());
    manager.setMoney(5);
    manager.save();
    EXPECT_TRUE(info.isPlayingEnd());
    EXPECT_TRUE(playingSaveEnd(info));
    // The loop stops after 8 frames at most, so a mark that never ends fails the check instead of
    // looping forever.
    for (int i = 0; i < 8 && info.isPlayingEnd(); ++i) {
      runFrames(1);
      manager.update();
    }
    EXPECT_FALSE(info.isPlayingEnd()) << "the update saw it end";

    // Detach drops the node and removes it from rootNode.
    manager.detach(rootNode);
    EXPECT_EQ(info.node(), nullptr);
    EXPECT_EQ(rootNode->getChildrenCount(), 0u);
  }
  cocos2d::UserDefault::destroyInstance();
}

}  // namespace
