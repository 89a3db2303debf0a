/*
 * Tests scn::System. It covers hanging its root node on a scene layer and taking it off, its fixed
 * answers and one-update background flag, and the lifetime of its singleton and of the gui manager
 * singleton. It also covers language switches that reload message files, saved sound switches
 * applied at construction, the fixed layout of TalaSceneResult, and where the wipe and
 * touch-effect nodes hang. The settings tests build each System over temporary services, so
 * message and sound files come from the test. The services test uses the shell fixture's folder,
 * with layouts written in SetUp.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "2d/CCLayer.h"
#include "ShellFixture.h"
#include "c2dw/CSNode.h"
#include "support/csb/ServiceLayouts.h"
#include "scn/System.h"
#include "scn/TalaSceneResult.h"
#include "services/ServiceFixture.h"
#include "snd/Manager.h"
#include "snd/SeHandle.h"
#include "support/audio/KitFixture.h"
#include "support/audio/SoundWriter.h"
#include "support/engine/HeadlessEngine.h"

namespace {

class SystemTest : public enginesupport::HeadlessEngineTest {};

TEST_F(SystemTest, AttachHangsTheRootNodeOnTheLayerAndDetachTakesItOff) {
  scn::System system;
  // Constructing a System is enough to make it the instance.
  EXPECT_EQ(scn::System::getInstance(), &system);
  cocos2d::Node* rootNode = system.getRootNode();
  ASSERT_NE(rootNode, nullptr);
  EXPECT_EQ(rootNode->getParent(), nullptr);
  EXPECT_EQ(system.root(), nullptr);

  auto* layer = cocos2d::Layer::create();
  system.attachScene(layer);
  EXPECT_EQ(system.root(), layer);
  EXPECT_EQ(rootNode->getParent(), layer);
  // z 999 places the root node below the wipes at z 1000 and the ripples at z 1002 checked further
  // down.
  EXPECT_EQ(rootNode->getLocalZOrder(), 999);

  system.detachScene();
  EXPECT_EQ(system.root(), nullptr);
  EXPECT_EQ(rootNode->getParent(), nullptr);
  // Detach leaves the layer with no children, since the root node was its only child.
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
  // postUpdate clears the flag, so a flag set once lasts one update cycle.
  system.postUpdate();
  EXPECT_FALSE(system.isBackground());
}

TEST_F(SystemTest, TheInstanceGoesWithTheSystem) {
  {
    scn::System system;
    EXPECT_TRUE(scn::System::hasInstance());
    // The gui Manager singleton is the System's own button registry, and it becomes null once the
    // System is destroyed.
    EXPECT_EQ(module::gui::Manager::getInstance(), &system.buttons());
  }
  EXPECT_FALSE(scn::System::hasInstance());
  EXPECT_EQ(module::gui::Manager::getInstance(), nullptr);
}

// A system over services of its own, with a message file per language whose "Hello" names it.
class SystemSettingsTest : public enginesupport::HeadlessEngineTest {
protected:
  // Indexed by language number, so the test requires lang to lie in [0, 9).
  static constexpr const char* kSuffixes[] = {"en", "fr", "it", "gr", "sp", "ja", "sc", "tc", "kr"};

  static void writeMessages(servicestest::TempServices& services, const std::string& prefix) {
    for (const char* suffix : kSuffixes)
      services.resource(std::string("message/Message_") + suffix + ".plist",
                        servicestest::plistOf({{"Hello", prefix + suffix}}));
  }
};

TEST_F(SystemSettingsTest, ANewLanguageReloadsTheTextsAndTheSameOneChangesNothing) {
  servicestest::TempServices services;
  writeMessages(services, "hello-");
  scn::System system;
  const int lang = system.save()->lang();
  ASSERT_GE(lang, 0);
  ASSERT_LT(lang, 9);
  EXPECT_EQ(system.messages().getString("Hello"), std::string("hello-") + kSuffixes[lang]);

  // The same language reads no file: texts changed on disk stay unseen.
  writeMessages(services, "changed-");
  // Passing the current language returns false and rereads nothing, so the changed files stay
  // unseen.
  EXPECT_FALSE(system.resetLanguage(lang));
  EXPECT_EQ(system.messages().getString("Hello"), std::string("hello-") + kSuffixes[lang]);
  EXPECT_EQ(system.save()->lang(), lang);

  // Picks a language other than the current one: 1, or 2 when the current one is 1.
  const int other = lang == 1 ? 2 : 1;
  EXPECT_TRUE(system.resetLanguage(other));
  EXPECT_EQ(system.save()->lang(), other);
  // A real switch rereads the files, so the text is now the changed- version for the new language.
  EXPECT_EQ(msg::MessageTable::getInstance()->getString("Hello"), std::string("changed-") + kSuffixes[other]);
  EXPECT_FALSE(system.resetLanguage(other));
}

// A player who turned music or effects off hears none at the next start.
TEST_F(SystemSettingsTest, TheSavedSoundSwitchesApplyFromTheStart) {
  constexpr std::int16_t kLevel = 1000;
  const audiosupport::CaptureOutput capture;
  const struct {
    bool bgmOn, seOn;
  } cases[] = {{false, true}, {true, false}, {true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "music " << c.bgmOn << ", effects " << c.seOn);
    servicestest::TempServices services;
    const std::vector<std::uint8_t> bank =
        audiosupport::writeBank({audiosupport::constantSound("Tap", kLevel, 48000)}).bytes;
    services.resource("sound/Bank.ckb", std::string(bank.begin(), bank.end()));
    {
      // Scoped so this save manager writes and is gone before the System is built. UserDefault's
      // instance is then destroyed so the System reads what was saved.
      save::Manager last;
      last.setBgmOn(c.bgmOn);
      last.setSeOn(c.seOn);
      last.save();
    }
    cocos2d::UserDefault::destroyInstance();
    scn::System system;
    // Music saved as off shows up as a bgm volume of 0.
    EXPECT_EQ(system.snd()->bgm().getVolume(), c.bgmOn ? 1.0f : 0.0f);
    snd::SeHandle se;
    se.play("Tap", true);
    system.update();
    ASSERT_GT(audiosupport::capturedFrames(), 0u);
    // After one update, the last mixed sample is 1000 when effects are on and silence when they
    // are off.
    EXPECT_NEAR(audiosupport::capturedLeft(audiosupport::capturedFrames() - 1), c.seOn ? kLevel : 0, 0.01f);
  }
}

// nextScene keeps at most 383 characters, so 400 'n's come back as the first 383. The default
// result and ApplicationEnd both have an empty name.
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
  // The size and the offset of applicationEnd are checked as fixed values: 408 bytes, with the
  // flag at offset 400.
  EXPECT_EQ(sizeof(scn::TalaSceneResult), 408u);
  EXPECT_EQ(offsetof(scn::TalaSceneResult, applicationEnd), 400u);
}

}  // namespace

namespace {

class SystemServicesTest : public shelltest::ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Writes into the fixture's folder the csb layouts that the wipe and touch-effect services
    // load, before any System is built.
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
  // Each wipe kind's root hangs under the system's root node at z 1000.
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
  // Detach takes the ripples and the root node off the layer, leaving it empty, and frees every
  // wipe root from the root node.
  EXPECT_EQ(layer->getChildrenCount(), 0);
  EXPECT_EQ(rootNode->getParent(), nullptr);
  for (int kind = 0; kind < wipe::Manager::kKindCount; ++kind)
    EXPECT_EQ(system.wipe()->node(kind)->getRootNode()->getParent(), nullptr) << kind;
}

}  // namespace
