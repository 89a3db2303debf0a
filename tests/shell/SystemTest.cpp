#include <gtest/gtest.h>

#include <string>

#include "2d/CCLayer.h"
#include "ShellFixture.h"
#include "c2dw/CSNode.h"
#include "support/csb/ServiceLayouts.h"
#include "scn/System.h"
#include "scn/TalaSceneResult.h"
#include "support/engine/HeadlessEngine.h"

namespace {

class SystemTest : public enginesupport::HeadlessEngineTest {};

TEST_F(SystemTest, AttachHangsTheRootNodeOnTheLayerAndDetachTakesItOff) {
  scn::System system;
  EXPECT_EQ(scn::System::getInstance(), &system);
  cocos2d::Node* rootNode = system.getRootNode();
  ASSERT_NE(rootNode, nullptr);
  EXPECT_EQ(rootNode->getParent(), nullptr);
  EXPECT_EQ(system.root(), nullptr);

  auto* layer = cocos2d::Layer::create();
  system.attachScene(layer);
  EXPECT_EQ(system.root(), layer);
  EXPECT_EQ(rootNode->getParent(), layer);
  EXPECT_EQ(rootNode->getLocalZOrder(), 999);

  system.detachScene();
  EXPECT_EQ(system.root(), nullptr);
  EXPECT_EQ(rootNode->getParent(), nullptr);
  EXPECT_EQ(layer->getChildrenCount(), 0);

  // The next scene gets the same root node.
  auto* next = cocos2d::Layer::create();
  system.attachScene(next);
  EXPECT_EQ(system.getRootNode(), rootNode);
  EXPECT_EQ(rootNode->getParent(), next);
  system.detachScene();
}

TEST_F(SystemTest, FixedAnswersAndTheBackgroundFlag) {
  scn::System system;
  EXPECT_EQ(system.frameRate(), 30.0f);
  EXPECT_FALSE(system.isAndroid());
  // The headless engine has no view, so no tall screen.
  EXPECT_EQ(system.iPhoneXOffset(), 0.0f);
  EXPECT_EQ(system.getRootNode()->getPosition().y, 0.0f);
  EXPECT_FALSE(system.isBackground());
  system.setBackground();
  EXPECT_TRUE(system.isBackground());
  system.postUpdate();
  EXPECT_FALSE(system.isBackground());
}

TEST_F(SystemTest, TheInstanceGoesWithTheSystem) {
  {
    scn::System system;
    EXPECT_TRUE(scn::System::hasInstance());
    EXPECT_EQ(module::gui::Manager::getInstance(), &system.buttons());
  }
  EXPECT_FALSE(scn::System::hasInstance());
  EXPECT_EQ(module::gui::Manager::getInstance(), nullptr);
}

TEST(TalaSceneResultTest, NamesAreCutAt383AndTheDefaultIsEmpty) {
  const scn::TalaSceneResult none;
  EXPECT_STREQ(none.nextScene.c_str(), "");
  EXPECT_FALSE(none.applicationEnd);

  const std::string long_(400, 'n');
  const scn::TalaSceneResult cut = scn::TalaSceneResult::Create(long_.c_str());
  EXPECT_EQ(std::string(cut.nextScene.c_str()), long_.substr(0, 383));
  EXPECT_FALSE(cut.applicationEnd);

  const scn::TalaSceneResult end = scn::TalaSceneResult::ApplicationEnd();
  EXPECT_STREQ(end.nextScene.c_str(), "");
  EXPECT_TRUE(end.applicationEnd);
  EXPECT_EQ(sizeof(scn::TalaSceneResult), 408u);
  EXPECT_EQ(offsetof(scn::TalaSceneResult, applicationEnd), 400u);
}

}  // namespace

namespace {

class SystemServicesTest : public shelltest::ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(csbsupport::writeServiceLayouts(folder.string()));
  }
};

// The wipes (z 1000) hang under the root node, the ripples (z 1002) on the layer itself, and both come
// off at detach.
TEST_F(SystemServicesTest, AttachAndDetachHangAndTakeOffTheServicesNodes) {
  scn::System system;
  auto* layer = cocos2d::Layer::create();
  system.attachScene(layer);
  cocos2d::Node* rootNode = system.getRootNode();
  for (int kind = 0; kind < wipe::Manager::kKindCount; ++kind) {
    c2dw::CSNode* wipe = system.wipe()->node(kind);
    ASSERT_NE(wipe, nullptr) << kind;
    ASSERT_NE(wipe->getRootNode(), nullptr) << kind;
    EXPECT_EQ(wipe->getRootNode()->getParent(), rootNode) << kind;
    EXPECT_EQ(wipe->getRootNode()->getLocalZOrder(), 1000) << kind;
  }
  for (int i = 0; i < toucheffect::Manager::kCount; ++i) {
    cocos2d::Node* ripple = system.touchEffects().node(i)->getRootNode();
    ASSERT_NE(ripple, nullptr) << i;
    EXPECT_EQ(ripple->getParent(), layer) << i;
    EXPECT_EQ(ripple->getLocalZOrder(), 1002) << i;
  }
  system.detachScene();
  EXPECT_EQ(layer->getChildrenCount(), 0);
  EXPECT_EQ(rootNode->getParent(), nullptr);
  for (int kind = 0; kind < wipe::Manager::kKindCount; ++kind)
    EXPECT_EQ(system.wipe()->node(kind)->getRootNode()->getParent(), nullptr) << kind;
}

}  // namespace
