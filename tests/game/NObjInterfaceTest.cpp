// The "NObj" script interface as compiled archives link against it, and a script that drives a
// character through it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BindScriptFixture.h"
#include "NObjFixture.h"
#include "ScriptInterface.h"
#include "bind/nobj/Namespace.h"
#include "support/archive/ArchiveWriter.h"
#include "talavm/VMModule.h"
#include "talavm/VMObjectType.h"
#include "vm/ArchiveVmFixture.h"

namespace {


// Each NObj type is expected to register as this kind, with size 8 and no fields.
constexpr std::uint32_t kRawptr = talavm::kKindRawptr;

// These tests register the NObj namespace themselves before they load or link anything.
class NObjInterfaceTest : public vmtest::ArchiveVmTest {};

TEST_F(NObjInterfaceTest, TheRootRegistersItsTypesAndMembersInOrder) {
  // The count is taken before registering, so the new modules are the ones from index first
  // onward. One module is expected per entry of nobjImports(), in the list's order, with the type
  // as its class 0.
  const std::uint32_t first = core->modules().count();
  bind::registerNObj(*core);
  // Each report raised while registering becomes its own test failure.
  for (const std::string& text : reportTexts()) ADD_FAILURE() << text;
  const auto& expected = gametest::nobjImports();
  ASSERT_EQ(core->modules().count() - first, expected.size());
  for (std::size_t t = 0; t < expected.size(); ++t) {
    const talavm::VMObjectType& type = *core->modules()[first + static_cast<std::uint32_t>(t)]->classes[0];
    // Each type is checked against the list's name and member declarations, with kind rawptr, size
    // 8 and no fields.
    gametest::expectTypeInterface(*core, type, {expected[t].first, kRawptr, 8, {}, expected[t].second});
  }
}

// The importer class imports every type name and every declaration in the list, so linking shows
// that each one resolves against the registered namespace.
TEST_F(NObjInterfaceTest, AnArchiveImportingAll74DeclarationsLinks) {
  bind::registerNObj(*core);
  talatest::ModuleDef module;
  module.addClass("T.Importer");
  std::size_t count = 0;
  for (const auto& [type, declarations] : gametest::nobjImports()) {
    module.importName(type);
    for (const std::string& declaration : declarations) {
      module.importFunction(type, declaration);
      ++count;
    }
  }
  // The declarations over all types are pinned to 74, so adding or removing a member in the list
  // breaks this count.
  EXPECT_EQ(count, 74u);
  loadModules({module});
  EXPECT_TRUE(core->link(nullptr));
  EXPECT_TRUE(reportTexts().empty()) << reportTexts().front();
}

TEST_F(NObjInterfaceTest, TheCharactersScriptHasNoUpdate) {
  bind::registerNObj(*core);
  talatest::ModuleDef module;
  module.addClass("T.Importer");
  module.importFunction("NObj.Script", "void update()");
  loadModules({module});
  // NObj.Script registers no update(), so linking fails. rfind at position 0 tests that the first
  // report begins with "Unresolved symbol: ".
  EXPECT_FALSE(core->link(nullptr));
  ASSERT_FALSE(reportTexts().empty());
  EXPECT_EQ(reportTexts().front().rfind("Unresolved symbol: ", 0), 0u) << reportTexts().front();
}

// A stage script's view: make an updater and a character, give it a custom object, run a frame, hurt
// it, and delete both.
class NObjScriptTest : public gametest::NObjTest {};

TEST_F(NObjScriptTest, AScriptDrivesACharacterThroughTheInterface) {
  gametest::registerProbe(*core);
  gametest::Probe::get() = {};
  addBuilder();
  addCustomClasses();
  constexpr std::uint8_t W = 20;
  constexpr std::uint8_t K = gametest::Script::kKeep;
  gametest::Script s(module, pool);
  // This is the member slot of T.Custom.id; the store below writes 9 into the new custom object
  // through it.
  const auto id = static_cast<std::uint8_t>(module.importName(std::string(kCustom) + ".id"));
  s.call(W, "NObj.CharaUpdater", "NObj.CharaUpdater New()", {K}).move(1, W);
  s.call(W, "NObj.SChara", "NObj.SChara New()", {K}).move(2, W);
  s.code.opBx(talavm::kOpNew, 3, static_cast<std::uint16_t>(module.importName(kCustom)));
  s.loadInt(4, 9);
  s.code.op(talavm::kOpStore32Member, 3, 4, id);
  s.call(W, "NObj.SChara", "void setCustom(object)", {2, 3});
  // The custom object read back is the first probed pointer, which must not be null.
  s.call(W, "NObj.SChara", "object custom()const", {K, 2}).out(W + 1, "void p(object)", W);
  s.call(W, "NObj.CharaUpdater", "void addHeroObj(const NObj.SChara)", {1, 2});
  // The character is added to the hero list a second time, yet the log holds one begin, update and
  // end, so the character still runs only once per update.
  s.call(W, "NObj.CharaUpdater", "void addHeroObj(const NObj.SChara)", {1, 2});
  s.call(W, "NObj.CharaUpdater", "void update()", {1});
  // The non-const hit point stays in register 5 for reset and dec. Both forms are probed, and the
  // two pointers must match.
  s.call(W, "NObj.SChara", "NObj.HitPoint hitPoint()", {K, 2}).move(5, W).out(W + 1, "void p(object)", 5);
  s.call(W, "NObj.SChara", "const NObj.HitPoint hitPoint()const", {K, 2}).out(W + 1, "void p(object)", W);
  s.loadInt(4, 30).call(W, "NObj.HitPoint", "void reset(int)", {5, 4});
  // reset(30) then dec(12) leaves 18 of 30, so rate() is 18/30, and get() reads tenfold 180.
  s.loadInt(4, 12).call(W, "NObj.HitPoint", "void dec(int)", {5, 4});
  s.call(W, "NObj.HitPoint", "float rate()const", {K, 5}).out(W + 1, "void f(float)", W);
  s.alloc(6, "Util.Decimal").call(W, "NObj.HitPoint", "Util.Decimal get()const", {6, 5});
  s.call(W, "Util.Decimal", "int tenfoldValue()const", {K, 6}).out(W + 1, "void i(int)", W);
  s.call(W, "NObj.SChara", "void Delete(NObj.SChara)", {2});
  // After the character is deleted, this update adds nothing to the log, so the updater no longer
  // holds it.
  s.call(W, "NObj.CharaUpdater", "void update()", {1});
  s.call(W, "NObj.CharaUpdater", "void Delete(NObj.CharaUpdater)", {1});
  // Deleting a null updater is accepted: the run still finishes with no reports.
  s.loadNull(1).call(W, "NObj.CharaUpdater", "void Delete(NObj.CharaUpdater)", {1});
  s.ret();
  const std::string name = define("void run()", s.code, 32, talatest::kExport);
  build();
  // Hits from building are dropped, so the log holds only what run() does.
  hits().clear();
  call(name);
  EXPECT_TRUE(runner->isFinished());
  EXPECT_TRUE(reportTexts().empty()) << reportTexts().front();
  EXPECT_EQ(hits(), (std::vector<std::string>{"builder:1", "begin:9", "update:9", "end:9"}));
  const gametest::Probe& p = gametest::Probe::get();
  ASSERT_EQ(p.pointers.size(), 3u);
  EXPECT_NE(p.pointers[0], nullptr);
  EXPECT_EQ(p.pointers[1], p.pointers[2]) << "both hitPoint forms answer the embedded record";
  ASSERT_EQ(p.floats.size(), 1u);
  EXPECT_FLOAT_EQ(p.floats[0], 18.0f / 30.0f);
  EXPECT_EQ(p.ints, std::vector<std::int32_t>{180});
}

}  // namespace

namespace {

// A value that is no script object, handed where an object is held, is refused with a report that
// stops the calling script.
TEST_F(NObjScriptTest, ValuesThatAreNoScriptObjectsAreRefused) {
  gametest::registerProbe(*core);
  gametest::Probe::get() = {};
  addBuilder();
  constexpr std::uint8_t W = 20;
  constexpr std::uint8_t K = gametest::Script::kKeep;
  gametest::Script s(module, pool);
  // The new character is probed here because the script stops before it could delete it; the test
  // deletes it through this pointer at the end.
  s.call(W, "NObj.SChara", "NObj.SChara New()", {K}).move(1, W).out(W, "void p(object)", 1);
  s.call(W, "NObj.SChara", "NObj.Script script()", {K, 1}).move(2, W);
  s.alloc(3, "Util.Decimal");
  // A Util.Decimal is handed where a script object is held; setObj reports and the runner stops.
  s.call(W, "NObj.Script", "void setObj(object)", {2, 3});
  s.ret();
  const std::string name = define("void run()", s.code, 32, talatest::kExport);
  build();
  call(name);
  EXPECT_EQ(reportTexts(), std::vector<std::string>{"NObj.Script.setObj(object): Not a script object"});
  EXPECT_TRUE(runner->isStopped());
  ASSERT_EQ(gametest::Probe::get().pointers.size(), 1u);
  // The character was made by the script, not by chara(), so it is not in the fixture's list and
  // must be deleted here.
  nobj::SChara::Delete(static_cast<nobj::SChara*>(const_cast<void*>(gametest::Probe::get().pointers[0])));
}

}  // namespace
