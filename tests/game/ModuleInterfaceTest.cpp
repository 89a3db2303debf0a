// The "Module" and "Mapdata" script interfaces as compiled archives link against them, and a script
// that runs a long call through "Module.Script".
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "BindScriptFixture.h"
#include "NObjFixture.h"
#include "ScriptInterface.h"
#include "bind/mapdata/Namespace.h"
#include "bind/module/Namespace.h"
#include "support/archive/ArchiveWriter.h"
#include "talavm/VMModule.h"
#include "talavm/VMObjectType.h"
#include "vm/ArchiveVmFixture.h"

namespace {

using gametest::TypeInterface;

// Kind tags for the expected types: every handle type below is a raw pointer of 8 bytes with no
// fields.
constexpr std::uint32_t kRawptr = talavm::kKindRawptr;
// The pod kind is used for the one value type whose fields are checked by name and byte offset.
constexpr std::uint32_t kPod = talavm::kKindPod;

using gametest::Imports;
// Gives each test a fresh VM core plus the fixture's archive loading and report helpers.
class ModuleInterfaceTest : public vmtest::ArchiveVmTest {};

// Each namespace root must add one module per type, in the listed order, with the listed kind,
// size, fields and members.
TEST_F(ModuleInterfaceTest, RootsRegisterTheirTypesAndMembersInOrder) {
  struct Root {
    const char* name;
    void (*registerRoot)(talavm::VMCore&);
    std::vector<TypeInterface> types;
  };
  // Each expected member list comes from the shared import tables, so those tables and this test
  // cannot drift apart.
  const Root roots[] = {
      {"Module",
       &bind::registerModule,
       {{"Module.Attack.Info", kPod, 32, {{"isAttack", 0}, {"isHero", 8}, {"isExplosion", 16},
                                          {"ignoreAttackCategoryBits", 24}, {"power", 28}}, {}},
        {"Module.Gui.SimpleButton", kRawptr, 8, {}, gametest::guiImports()[0].second},
        {"Module.Gui.SimpleListView", kRawptr, 8, {}, gametest::guiImports()[1].second},
        {"Module.Gui.SimplePageView", kRawptr, 8, {}, gametest::guiImports()[2].second},
        {"Module.Gui.SimpleScrollView", kRawptr, 8, {}, gametest::guiImports()[3].second},
        {"Module.Gui.TextField", kRawptr, 8, {}, gametest::guiImports()[4].second},
        {"Module.Pedestal.PedestalSensor", kRawptr, 8, {}, gametest::moduleImports()[0].second},
        {"Module.Script", kRawptr, 8, {}, gametest::moduleImports()[1].second}}},
      {"Mapdata", &bind::registerMapdata,
       {{"Mapdata.PlacementData", kRawptr, 8, {}, gametest::mapdataImports()[0].second}}},
  };
  for (const Root& root : roots) {
    SCOPED_TRACE(root.name);
    // A fresh VM for each root stops the modules of one root from being counted for the next.
    resetVm();
    // Counting the modules already present means only what this root registers is compared.
    const std::uint32_t first = core->modules().count();
    root.registerRoot(*core);
    for (const std::string& text : reportTexts()) ADD_FAILURE() << text;
    // Stops this root on a wrong count, so the indexing by first + t below never runs past the
    // module list.
    ASSERT_EQ(core->modules().count() - first, root.types.size());
    for (std::size_t t = 0; t < root.types.size(); ++t) {
      // Each registered module is checked through its first class.
      gametest::expectTypeInterface(*core, *core->modules()[first + static_cast<std::uint32_t>(t)]->classes[0],
                                    root.types[t]);
    }
  }
}

TEST_F(ModuleInterfaceTest, AnArchiveImportingEveryDeclarationLinks) {
  // Summing the Gui table catches a declaration dropped from or added to it without the stated
  // count being updated.
  std::size_t guiDeclarations = 0;
  for (const auto& type : gametest::guiImports()) guiDeclarations += type.second.size();
  EXPECT_EQ(guiDeclarations, 79u);
  // Both namespaces must be registered before linking, or the imports would have nothing to
  // resolve against.
  bind::registerModule(*core);
  bind::registerMapdata(*core);
  talatest::ModuleDef module;
  module.addClass("T.Importer");
  // Imports every type name and each of its declarations, so any text that differs from its
  // registration makes the link fail.
  for (const Imports* imports : {&gametest::moduleImports(), &gametest::guiImports(), &gametest::mapdataImports()}) {
    for (const auto& [type, declarations] : *imports) {
      module.importName(type);
      for (const std::string& declaration : declarations) module.importFunction(type, declaration);
    }
  }
  loadModules({module});
  // A link that succeeds but logs reports still fails on the next line.
  EXPECT_TRUE(core->link(nullptr));
  // gtest builds the streamed message only on failure, so front() is read only when the list is
  // not empty.
  EXPECT_TRUE(reportTexts().empty()) << reportTexts().front();
}

// A script makes a "Module.Script", targets a character with it and starts S.Exec(NObj.SChara): the
// first slice runs at once, and without "update()" the call stays suspended.
class ModuleScriptTest : public gametest::NObjTest {};

// Registering the probe makes the "void b(bool)" and "void p(object)" outputs land in
// Probe::get().
TEST_F(ModuleScriptTest, AScriptRunsALongCallOnACharacter) {
  bind::registerModule(*core);
  gametest::registerProbe(*core);
  // Clears the probe, because its lists build up across both calls below.
  gametest::Probe::get() = {};
  addBuilder();
  // "T.S.Exec(NObj.SChara)" logs "exec1", waits a frame, logs "exec2".
  talatest::CodeBuilder exec;
  emitHit(exec, "exec1");
  // Puts pool constant 1 in r5 and waits on it, which suspends Exec between its two hits.
  exec.opBx(talavm::kOpLoadConst, 5, static_cast<std::uint16_t>(pool.u32(1))).op(talavm::kOpWait, 5);
  emitHit(exec, "exec2").ret();
  // Exec needs six registers: r0 for its argument and r5 for the wait count.
  module.addClass("T.S").function("void Exec(NObj.SChara)", talatest::kExport, exec.code(), 6);

  // W is the first register of each call's argument and result window; K in a result slot keeps
  // the result in W.
  constexpr std::uint8_t W = 20;
  constexpr std::uint8_t K = gametest::Script::kKeep;
  gametest::Script start(module, pool);
  // New's result comes back in W and is moved to r1, so later calls in the window cannot overwrite
  // it.
  start.call(W, "Module.Script", "Module.Script New()", {K}).move(1, W);
  start.call(W, "NObj.SChara", "NObj.SChara New()", {K}).move(2, W);
  start.call(W, "Module.Script", "void setObj(object)", {1, 2});
  // This starts "T.S" running on the object set by setObj, and its first slice runs before start
  // returns.
  start.loadText(3, "T.S").call(W, "Module.Script", "void start(string)", {1, 3});
  // Prints false while Exec is still suspended at its wait.
  start.call(W, "Module.Script", "bool isEnd()const", {K, 1}).out(W + 1, "void b(bool)", W);
  // Both objects go to the probe so the test can pass them back into finish.
  start.out(W, "void p(object)", 1).out(W, "void p(object)", 2).ret();
  const std::string startName = define("void begin()", start.code, 32, talatest::kExport);

  // The two objects come in r0 and r1.
  const std::string finishName = define("void finish(object,object)", [&] {
    gametest::Script s(module, pool);
    // update() resumes the suspended slice, which logs "exec2" and ends the call.
    s.call(W, "Module.Script", "void update()", {0});
    s.call(W, "Module.Script", "bool isEnd()const", {K, 0}).out(W + 1, "void b(bool)", W);
    s.call(W, "Module.Script", "void Delete(Module.Script)", {0});
    s.call(W, "NObj.SChara", "void Delete(NObj.SChara)", {1});
    // Deleting a null Module.Script must leave no report, which the check after the call requires.
    s.loadNull(2).call(W, "Module.Script", "void Delete(Module.Script)", {2}).ret();
    return s.code;
  }(), 32, talatest::kExport);
  build();
  hits().clear();
  // begin() runs to its end, and the hits show that only the first slice of Exec ran.
  call(startName);
  EXPECT_TRUE(reportTexts().empty()) << reportTexts().front();
  // "builder:1" is expected first, ahead of the first Exec slice.
  EXPECT_EQ(hits(), (std::vector<std::string>{"builder:1", "exec1:0"}));
  const gametest::Probe& p = gametest::Probe::get();
  ASSERT_EQ(p.pointers.size(), 2u);
  // Pointers are passed as words in the order r0 = script and r1 = character, the order finish()
  // expects.
  call(finishName, {word(p.pointers[0]), word(p.pointers[1])});
  EXPECT_TRUE(reportTexts().empty()) << reportTexts().front();
  EXPECT_EQ(hits(), (std::vector<std::string>{"builder:1", "exec1:0", "exec2:0"}));
  // Holds false from begin() and then true from finish(), because the probe was not reset between
  // them.
  EXPECT_EQ(p.bools, (std::vector<bool>{false, true}));
}

}  // namespace
