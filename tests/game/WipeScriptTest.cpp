// "Wipe.Manager" as compiled archives link against it, and a script that wipes in and out across frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BindScriptFixture.h"
#include "ScriptInterface.h"
#include "2d/CCScene.h"
#include "base/CCDirector.h"
#include "bind/wipe/Namespace.h"
#include "editor-support/cocostudio/CocoStudio.h"
#include "engine/FilesTempDir.h"
#include "platform/CCFileUtils.h"
#include "support/archive/ArchiveWriter.h"
#include "support/csb/LayoutWriter.h"
#include "talavm/VMModule.h"
#include "talavm/VMObjectType.h"
#include "vm/ArchiveVmFixture.h"
#include "wipe/Manager.h"

namespace {

using gametest::Probe;
using gametest::Script;
using gametest::TypeInterface;
constexpr std::uint8_t K = Script::kKeep;
constexpr std::uint8_t W = 20;
constexpr const char* WM = "Wipe.Manager";

class WipeInterfaceTest : public vmtest::ArchiveVmTest {};

TEST_F(WipeInterfaceTest, FiveMembersInOrderAndAnArchiveCallingThemLinks) {
  // The module count is taken before registering, so the test can show registerWipe adds exactly
  // one module.
  const std::uint32_t first = core->modules().count();
  bind::registerWipe(*core);
  EXPECT_TRUE(reportTexts().empty());
  ASSERT_EQ(core->modules().count() - first, 1u);
  // The new module's first class must match the interface entry's kind, size and member order.
  gametest::expectTypeInterface(*core, *core->modules()[first]->classes[0], gametest::wipeInterface()[0]);

  talatest::ModuleDef module;
  module.addClass("T.Importer");
  module.importName(WM);
  // Every declaration is imported, so a successful link shows each one resolves against the
  // registered type.
  for (const std::string& member : gametest::wipeInterface()[0].members) module.importFunction(WM, member);
  loadModules({module});
  EXPECT_TRUE(core->link(nullptr));
  EXPECT_TRUE(reportTexts().empty());
}

class WipeScriptTest : public gametest::BindScriptTest {
protected:
  WipeScriptTest() {
    // The FileUtils singleton is recreated so its resource root is the temp directory, and a fixed
    // 1/30 s delta makes each mainLoop advance the same time.
    cocos2d::FileUtils::destroyInstance();
    cocos2d::FileUtils::getInstance()->setDefaultResourceRootPath(dir.path());
    cocos2d::Director::getInstance()->setFixedDeltaTime(1.0f / 30);
  }
  void TearDown() override {
    cocostudio::destroyCocosStudio();
    auto* director = cocos2d::Director::getInstance();
    // The delta is reset and end() is called; the extra mainLoop lets the director carry out end()
    // before FileUtils is destroyed.
    director->setFixedDeltaTime(0);
    director->end();
    director->mainLoop();
    cocos2d::FileUtils::destroyInstance();
  }

  ::testing::AssertionResult runWith(const std::string& fullName, const void* argument) {
    // The argument is pushed as the function's object parameter. Success needs a finished runner
    // and no reports; otherwise the reports and the listing go into the failure message.
    start(fullName);
    runner->pushPointer(argument);
    runner->run();
    if (runner->isFinished() && reportTexts().empty()) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    for (const std::string& text : reportTexts()) failure << text << "\n";
    return failure << listing();
  }

  files_test::TempDir dir;
};

TEST_F(WipeScriptTest, AScriptWipesInAndOutAcrossFrames) {
  csbsupport::Layout layout;
  layout.root->add(csbsupport::node("Cover").tagged(0, 1));
  // One 40-frame layout with a Position timeline and three named segments (Wait 0-1, WipeIn 10-20,
  // WipeOut 30-40) is written under each of the three file names.
  layout.action->duration = 40;
  layout.action->timelines = {{"Position", 1, {{0, csbsupport::PointKey{{0, 0}}}, {40, csbsupport::PointKey{{40, 0}}}}}};
  layout.animations = {{"Wait", 0, 1}, {"WipeIn", 10, 20}, {"WipeOut", 30, 40}};
  std::filesystem::create_directories(dir.path() + "CS/UI/ScreenWipe");
  for (const char* file : {"MoveWipe.csb", "CurtainWipe.csb", "BlackFadeWipe.csb"}) {
    ASSERT_TRUE(csbsupport::saveLayout(layout, dir.path() + "CS/UI/ScreenWipe/" + file));
  }
  auto* scene = cocos2d::Scene::create();
  cocos2d::Director::getInstance()->runWithScene(scene);
  wipe::Manager manager;
  // The manager is attached to the running scene before any script touches it.
  manager.attach(scene);

  // Each function reports isWipeIn, isWipeInEnd and isWipeOutEnd after its call.
  auto report = [](Script& s) -> Script& {
    // Register 0 is the pushed Wipe.Manager, and each query adds one bool to the probe.
    s.call(W, WM, "bool isWipeIn()const", {K, 0}).out(W + 1, "void b(bool)", W);
    s.call(W, WM, "bool isWipeInEnd()const", {K, 0}).out(W + 1, "void b(bool)", W);
    s.call(W, WM, "bool isWipeOutEnd()const", {K, 0}).out(W + 1, "void b(bool)", W);
    return s;
  };
  Script in = script();
  // wipeIn gets 2, the same value manager.kind() is expected to return at the end.
  in.loadInt(1, 2).call(W, WM, "void wipeIn(int)", {0, 1});
  report(in).ret();
  Script out = script();
  out.call(W, WM, "void wipeOut()", {0});
  report(out).ret();
  Script check = script();
  report(check).ret();
  // Each function is exported with an object parameter, so runWith can hand it the native manager.
  const std::string inName = define("void in(object)", in.code, 32, talatest::kExport);
  const std::string outName = define("void out(object)", out.code, 32, talatest::kExport);
  const std::string checkName = define("void check(object)", check.code, 32, talatest::kExport);
  build();

  auto frames = [](int n) {
    for (int i = 0; i < n; ++i) cocos2d::Director::getInstance()->mainLoop();
  };
  // One frame runs before the wipe-in starts.
  frames(1);
  ASSERT_TRUE(runWith(inName, &manager));
  // Six frames at 1/30 s pass between starting the wipe-in and the check that expects it to have
  // ended.
  frames(6);
  ASSERT_TRUE(runWith(checkName, &manager));
  ASSERT_TRUE(runWith(outName, &manager));
  frames(6);
  ASSERT_TRUE(runWith(checkName, &manager));
  EXPECT_EQ(Probe::get().bools, (std::vector<bool>{true, false, false,    // wipe-in started
                                                   true, true, false,     // wipe-in ended
                                                   false, false, false,   // wipe-out started
                                                   false, false, true})); // wipe-out ended
  // The kind passed to wipeIn is kept after the wipe-out.
  EXPECT_EQ(manager.kind(), 2);
  manager.detach(scene);
}

}  // namespace
