// The "C2dw" script interface as compiled archives link against it, and a script that shows a layout
// through "C2dw.CSNode".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BindScriptFixture.h"
#include "ScriptInterface.h"
#include "base/CCDirector.h"
#include "bind/c2dw/Namespace.h"
#include "editor-support/cocostudio/CocoStudio.h"
#include "engine/FilesTempDir.h"
#include "platform/CCFileUtils.h"
#include "support/archive/ArchiveWriter.h"
#include "support/csb/LayoutWriter.h"
#include "talavm/VMFunction.h"
#include "talavm/VMModule.h"
#include "talavm/VMObjectType.h"
#include "vm/ArchiveVmFixture.h"

namespace {

using gametest::Probe;
using gametest::Script;
using gametest::TypeInterface;
// K leads the slot list of every call below that returns a value, ahead of the receiver slot; void
// calls list only their own slots, with the receiver first.
constexpr std::uint8_t K = Script::kKeep;
// Each call writes its result to slot W, and out() reads it from there and uses W + 1 for its own
// call, so both sit above the argument slots 1 to 4 used here.
constexpr std::uint8_t W = 20;
constexpr const char* CS = "C2dw.CSNode";

// These tests only register and link declarations; no script code runs in them.
class C2dwInterfaceTest : public vmtest::ArchiveVmTest {};

TEST_F(C2dwInterfaceTest, TheNamespaceRegistersItsTypesAndMembersInOrder) {
  // Modules that exist before registration are counted so that only those added by registerC2dw
  // are compared, in order, against c2dwInterface().
  const std::uint32_t first = core->modules().count();
  bind::registerC2dw(*core);
  EXPECT_TRUE(reportTexts().empty());
  const auto& expected = gametest::c2dwInterface();
  ASSERT_EQ(core->modules().count() - first, expected.size());
  std::size_t declarations = 0;
  for (std::size_t t = 0; t < expected.size(); ++t) {
    // Only the first class of each new module is compared, one module per expected type in the
    // same order.
    gametest::expectTypeInterface(*core, *core->modules()[first + std::uint32_t(t)]->classes[0], expected[t]);
    declarations += expected[t].members.size();
  }
  // The member total is pinned as well, so adding or dropping a declaration in the expected lists
  // fails here even when every per-type check still passes.
  EXPECT_EQ(declarations, 68u);
}

TEST_F(C2dwInterfaceTest, AnArchiveImportingTheWholeNamespaceLinks) {
  talatest::ModuleDef module;
  module.addClass("T.Importer");
  bind::registerC2dw(*core);
  for (const TypeInterface& type : gametest::c2dwInterface()) {
    // Types of holder kind are never imported by name, but their members are.
    if (type.kind != talavm::kKindHolder) module.importName(type.name);
    for (const std::string& member : type.members) module.importFunction(type.name, member);
  }
  loadModules({module});
  // Linking passes only if every imported name and signature resolves against what registerC2dw
  // registered, and no report is raised.
  EXPECT_TRUE(core->link(nullptr));
  EXPECT_TRUE(reportTexts().empty());
}

TEST_F(C2dwInterfaceTest, AnArchiveUsingTheNarrowerOverloadsLinks) {
  talatest::ModuleDef module;
  module.addClass("T.Importer");
  bind::registerC2dw(*core);
  // Only the type and two signatures are imported: the four-argument tryPlayAnim and the const
  // nodeCtrl, each of which must resolve on its own.
  module.importName(CS);
  module.importFunction(CS, "void tryPlayAnim(string,int,int,bool)");
  module.importFunction(CS, "const C2dw.CSNode nodeCtrl(int)const");
  loadModules({module});
  EXPECT_TRUE(core->link(nullptr));
  EXPECT_TRUE(reportTexts().empty());
}

class C2dwScriptTest : public gametest::BindScriptTest {
protected:
  C2dwScriptTest() {
    // FileUtils is recreated so its resource root is the temporary directory the test writes its
    // layout into; the director is given a fixed 1/30 s frame step.
    cocos2d::FileUtils::destroyInstance();
    cocos2d::FileUtils::getInstance()->setDefaultResourceRootPath(dir.path());
    cocos2d::Director::getInstance()->setFixedDeltaTime(1.0f / 30);
  }
  void TearDown() override {
    // The fixed step is set back to 0 so it does not carry into later tests, and mainLoop() after
    // end() lets the director finish shutting down before FileUtils goes.
    cocostudio::destroyCocosStudio();
    auto* director = cocos2d::Director::getInstance();
    director->setFixedDeltaTime(0);
    director->end();
    director->mainLoop();
    cocos2d::FileUtils::destroyInstance();
  }

  files_test::TempDir dir;
};

TEST_F(C2dwScriptTest, AScriptLoadsPlaysPausesAndDeletesALayout) {
  csbsupport::Layout layout;
  // One tagged node, a 100-frame action moving Position from (0,0) at frame 0 to (100,0) at frame
  // 100, and an animation "Anim" spanning frames 40 to 100.
  layout.root->add(csbsupport::node("Mover").tagged(0, 1));
  layout.action->duration = 100;
  layout.action->timelines = {{"Position", 1, {{0, csbsupport::PointKey{{0, 0}}}, {100, csbsupport::PointKey{{100, 0}}}}}};
  layout.animations = {{"Anim", 40, 100}};
  // The file must sit under CS/Script, because init below takes that directory and the file name
  // as separate strings.
  std::filesystem::create_directories(dir.path() + "CS/Script");
  ASSERT_TRUE(csbsupport::saveLayout(layout, dir.path() + "CS/Script/Show.csb"));

  Script s = script();
  // New takes no arguments; its result comes back in W and is moved to slot 1, the receiver of
  // every later call.
  s.call(W, CS, "C2dw.CSNode New()", {K}).move(1, W);
  s.loadText(2, "CS/Script").loadText(3, "Show.csb").call(W, CS, "void init(string,string)", {1, 2, 3});
  // playAnim receives "Anim", the int 5 and false in slots 2 to 4.
  s.loadText(2, "Anim").loadInt(3, 5).loadBool(4, false);
  s.call(W, CS, "void playAnim(string,int,bool)", {1, 2, 3, 4});
  s.call(W, CS, "int animCurrentFrame()const", {K, 1}).out(W + 1, "void i(int)", W);
  s.call(W, CS, "int animEndFrame()const", {K, 1}).out(W + 1, "void i(int)", W);
  s.loadBool(2, true).call(W, CS, "void setPause(bool)", {1, 2});
  s.call(W, CS, "bool isPause()const", {K, 1}).out(W + 1, "void b(bool)", W);
  s.call(W, CS, "bool isAnimEnd()const", {K, 1}).out(W + 1, "void b(bool)", W);
  s.loadBool(2, false).call(W, CS, "void setPause(bool)", {1, 2});
  s.call(W, CS, "bool isAnimating()const", {K, 1}).out(W + 1, "void b(bool)", W);
  s.call(W, CS, "Cocos2d.Node root()", {K, 1}).out(W + 1, "void p(object)", W);
  s.loadInt(2, 0).call(W, CS, "const C2dw.CSNode nodeCtrl(int)const", {K, 1, 2}).out(W + 1, "void p(object)", W);
  // Delete runs twice, the second time on a null in slot 1, and the run must still succeed.
  s.call(W, CS, "void Delete(C2dw.CSNode)", {1});
  s.loadNull(1).call(W, CS, "void Delete(C2dw.CSNode)", {1});
  s.ret();
  const std::string name = function("show", s);
  build();
  ASSERT_TRUE(run(name));

  const Probe& p = Probe::get();
  // 5 is the int passed to playAnim; 60 matches the span of Anim, 100 minus 40.
  EXPECT_EQ(p.ints, (std::vector<std::int32_t>{5, 60}));
  // In order: isPause after pausing, isAnimEnd while paused, and isAnimating after resuming.
  EXPECT_EQ(p.bools, (std::vector<bool>{true, true, true}));
  ASSERT_EQ(p.pointers.size(), 2u);
  EXPECT_NE(p.pointers[0], nullptr) << "the layout's root";
  EXPECT_EQ(p.pointers[1], nullptr) << "no controller";
}

}  // namespace
