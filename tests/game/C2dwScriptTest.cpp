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
constexpr std::uint8_t K = Script::kKeep;
constexpr std::uint8_t W = 20;
constexpr const char* CS = "C2dw.CSNode";

const std::vector<TypeInterface>& c2dwInterface() {
  static const std::vector<TypeInterface> types = {
      {"C2dw.CSNode", talavm::kKindRawptr, 8, {}, {
          "void init(string,string)",
          "void init(string,string,bool)",
          "void addChild(string,Cocos2d.INode)",
          "void removeChild(string,Cocos2d.INode)",
          "void removeFromParent(bool)",
          "void setPause(bool)",
          "bool isPause()const",
          "void setPosition(const ref Cocos2d.Vec2)",
          "void setPosition(float,float)",
          "Cocos2d.Vec2 getPosition()const",
          "Cocos2d.Vec2 getWorldPosition()const",
          "Cocos2d.Vec2 getWorldPosition(string)const",
          "void setScale(float)",
          "void setScaleX(float)",
          "void setScaleY(float)",
          "float getScale()const",
          "void reverseX()",
          "void setRotate(float)",
          "float getRotate()const",
          "void setSkewX(float)",
          "void setSkewY(float)",
          "void playAnim(string,bool)",
          "void playAnim(string,int,bool)",
          "void playAnim(string,int,int,bool)",
          "void playAndPauseAnim(string,int)",
          "void tryPlayAnim(string,bool)",
          "void tryPlayAnim(string,int,bool)",
          "void tryPlayAnim(string,int,int,bool)",
          "void tryPlayAndPauseAnim(string,int)",
          "void stopLoopAnim()",
          "void stopAnim()",
          "bool isAnimating()const",
          "bool isAnimEnd()const",
          "void setAnimSpeed(float)",
          "int animCurrentFrame()const",
          "int animEndFrame()const",
          "bool isExistAnim(string)const",
          "void setText(string,string)",
          "void setTextWithLabel(string,string)",
          "void setLabelText(string,string)",
          "void setLabelTextWithLabel(string,string)",
          "Cocos2d.Node root()",
          "Cocos2d.Node findNode(string)",
          "bool isExistNode(string)",
          "Cocos2d.Node parent()",
          "C2dw.CSNode addNodeCtrl(string,string)",
          "C2dw.CSNode nodeCtrl(int)",
          "const C2dw.CSNode nodeCtrl(int)const",
          "void setVisibility(string,bool)",
          "void setVisibility(bool)",
          "bool isVisible()const",
          "void setOpacity(float)",
          "void startBlink(float,float,float)",
          "void startBlink(const ref Cocos2d.Vec3,float,float)",
          "void stopBlink()",
          "bool isBlink()const",
          "void setNodeAliasMode(bool)",
          "void setNodeAliasMode(string,bool)",
          "C2dw.CSNode New()",
          "void Delete(C2dw.CSNode)",
      }},
      {"C2dw.Touch", talavm::kKindRawptr, 8, {}, {
          "int count()const",
          "int getIndex(int)const",
          "bool isExistTouchId(int)const",
          "Cocos2d.Vec2 getLocation(int)const",
          "int getId(int)const",
      }},
      {"C2dw.Utility", talavm::kKindHolder, -1, {}, {
          "Cocos2d.Node FindChildrenNode(const ref Cocos2d.Node,string)",
          "float CSNodeScaleXToPixel(const ref Cocos2d.Node)",
          "float CSNodeScaleXToPixel(const ref Cocos2d.Node,string)",
      }},
  };
  return types;
}

class C2dwInterfaceTest : public vmtest::ArchiveVmTest {};

TEST_F(C2dwInterfaceTest, TheNamespaceRegistersItsTypesAndMembersInOrder) {
  const std::uint32_t first = core->modules().count();
  bind::registerC2dw(*core);
  EXPECT_TRUE(reportTexts().empty());
  const auto& expected = c2dwInterface();
  ASSERT_EQ(core->modules().count() - first, expected.size());
  std::size_t declarations = 0;
  for (std::size_t t = 0; t < expected.size(); ++t) {
    gametest::expectTypeInterface(*core, *core->modules()[first + std::uint32_t(t)]->classes[0], expected[t]);
    declarations += expected[t].members.size();
  }
  EXPECT_EQ(declarations, 68u);
}

TEST_F(C2dwInterfaceTest, AnArchiveImportingTheWholeNamespaceLinks) {
  talatest::ModuleDef module;
  module.addClass("T.Importer");
  bind::registerC2dw(*core);
  for (const TypeInterface& type : c2dwInterface()) {
    if (type.kind != talavm::kKindHolder) module.importName(type.name);
    for (const std::string& member : type.members) module.importFunction(type.name, member);
  }
  loadModules({module});
  EXPECT_TRUE(core->link(nullptr));
  EXPECT_TRUE(reportTexts().empty());
}

TEST_F(C2dwInterfaceTest, AnArchiveUsingTheNarrowerOverloadsLinks) {
  talatest::ModuleDef module;
  module.addClass("T.Importer");
  bind::registerC2dw(*core);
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
    cocos2d::FileUtils::destroyInstance();
    cocos2d::FileUtils::getInstance()->setDefaultResourceRootPath(dir.path());
    cocos2d::Director::getInstance()->setFixedDeltaTime(1.0f / 30);
  }
  void TearDown() override {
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
  layout.root->add(csbsupport::node("Mover").tagged(0, 1));
  layout.action->duration = 100;
  layout.action->timelines = {{"Position", 1, {{0, csbsupport::PointKey{{0, 0}}}, {100, csbsupport::PointKey{{100, 0}}}}}};
  layout.animations = {{"Anim", 40, 100}};
  std::filesystem::create_directories(dir.path() + "CS/Script");
  ASSERT_TRUE(csbsupport::saveLayout(layout, dir.path() + "CS/Script/Show.csb"));

  Script s = script();
  s.call(W, CS, "C2dw.CSNode New()", {K}).move(1, W);
  s.loadText(2, "CS/Script").loadText(3, "Show.csb").call(W, CS, "void init(string,string)", {1, 2, 3});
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
  s.call(W, CS, "void Delete(C2dw.CSNode)", {1});
  s.loadNull(1).call(W, CS, "void Delete(C2dw.CSNode)", {1});
  s.ret();
  const std::string name = function("show", s);
  build();
  ASSERT_TRUE(run(name));

  const Probe& p = Probe::get();
  EXPECT_EQ(p.ints, (std::vector<std::int32_t>{5, 60}));
  EXPECT_EQ(p.bools, (std::vector<bool>{true, true, true}));
  ASSERT_EQ(p.pointers.size(), 2u);
  EXPECT_NE(p.pointers[0], nullptr) << "the layout's root";
  EXPECT_EQ(p.pointers[1], nullptr) << "no controller";
}

}  // namespace
