// The whole native interface as the scene host registers it through the hub: every root's types and
// declarations against the per-namespace tables, one archive importing all of them and the library's
// linking, and the same archive failing to link without any one root.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "ScriptInterface.h"
#include "bind/Hub.h"
#include "bind/b2dw/Namespace.h"
#include "bind/browse/Namespace.h"
#include "bind/c2dw/Namespace.h"
#include "bind/cocos2d/Namespace.h"
#include "bind/mapdata/Namespace.h"
#include "bind/module/Namespace.h"
#include "bind/msg/Namespace.h"
#include "bind/nobj/Namespace.h"
#include "bind/review/Namespace.h"
#include "bind/save/Namespace.h"
#include "bind/sbw/Namespace.h"
#include "bind/scn/Namespace.h"
#include "bind/snd/Namespace.h"
#include "bind/social/Namespace.h"
#include "bind/util/Namespace.h"
#include "bind/wipe/Namespace.h"
#include "bind/zem/Namespace.h"
#include "support/archive/ArchiveWriter.h"
#include "talavm/VMExternTable.h"
#include "talavm/VMModule.h"
#include "talavm/VMObjectType.h"
#include "vm/ArchiveVmFixture.h"
#include "vm/LibraryDeclarations.h"

namespace {

using gametest::TypeInterface;

// Each import becomes a raw-pointer type of size 8 with no fields and the imported declarations as
// its members.
std::vector<TypeInterface> rawptrTypes(const gametest::Imports& imports) {
  std::vector<TypeInterface> types;
  for (const auto& [name, declarations] : imports)
    types.push_back({name, talavm::kKindRawptr, 8, {}, declarations});
  return types;
}

// Concatenates in the given order; Module's types are its attack interface, then the gui imports,
// then its own imports.
std::vector<TypeInterface> joined(std::initializer_list<std::vector<TypeInterface>> parts) {
  std::vector<TypeInterface> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// registerRoot registers this root alone, which the leave-one-out test calls per root.
struct Root {
  const char* name;
  void (*registerRoot)(talavm::VMCore&);
  std::vector<TypeInterface> types;
};

// The 17 roots in the hub's order, each with its types in its order.
const std::vector<Root>& roots() {
  // Built once; the order must match the hub's, because the first test compares registered modules
  // by index.
  static const std::vector<Root> list = {
      {"B2dw", &bind::registerB2dw, gametest::b2dwInterface()},
      {"Browse", &bind::registerBrowse, gametest::browseInterface()},
      {"C2dw", &bind::registerC2dw, gametest::c2dwInterface()},
      {"Cocos2d", &bind::cocos2d::registerNamespace, gametest::cocos2dInterface()},
      {"Zem", &bind::zem::registerNamespace, gametest::zemInterface()},
      {"Mapdata", &bind::registerMapdata, rawptrTypes(gametest::mapdataImports())},
      {"Module", &bind::registerModule,
       joined({gametest::moduleAttackInterface(), rawptrTypes(gametest::guiImports()),
               rawptrTypes(gametest::moduleImports())})},
      {"Msg", &bind::registerMsg, gametest::msgInterface()},
      {"NObj", &bind::registerNObj, rawptrTypes(gametest::nobjImports())},
      {"Review", &bind::registerReview, gametest::reviewInterface()},
      {"Save", &bind::registerSave, gametest::saveInterface()},
      {"Sbw", &bind::registerSbw, gametest::sbwInterface()},
      {"Scn", &bind::registerScn, gametest::scnInterface()},
      {"Snd", &bind::registerSnd, gametest::sndInterface()},
      {"Social", &bind::registerSocial, gametest::socialInterface()},
      {"Util", &bind::util::registerNamespace, gametest::utilInterface()},
      {"Wipe", &bind::registerWipe, gametest::wipeInterface()},
  };
  return list;
}

// One archive importing every type, field and declaration of every root and of the built-in library.
talatest::ModuleDef importerOfEverything() {
  talatest::ModuleDef module;
  // The class that holds all the imports.
  module.addClass("T.Importer");
  for (const Root& root : roots()) {
    for (const TypeInterface& type : root.types) {
      // Holders have no size: archives import only their functions.
      if (type.kind != talavm::kKindHolder) module.importName(type.name);
      // Fields are imported as "Type.field" names.
      for (const auto& field : type.fields) module.importName(type.name + "." + field.first);
      for (const std::string& member : type.members) module.importFunction(type.name, member);
    }
  }
  // The built-in library is imported too, so a failed link can only come from a missing root.
  for (const vmtest::LibraryType& type : vmtest::library()) {
    for (const std::string& declaration : type.declarations) module.importFunction(type.name, declaration);
  }
  return module;
}

// A VM as the scene host boots it: its method capacity, an empty extern table filled by the hub's step.
class HubInterfaceTest : public vmtest::ArchiveVmTest {
 protected:
  HubInterfaceTest() {
    // Set before resetVm so the new VM is built with the host's method capacity.
    settings.setMethodsPerClass(gametest::kHostMethodsPerClass);
    resetVm();
  }

  void registerAllLikeTheHost() {
    // An extern table of capacity 0 that the hub's step fills; entry 0 must stay empty afterwards.
    talavm::VMExternTable externs(core->allocator(), 0);
    bind::fillExternTable(externs);
    EXPECT_EQ(externs.find(0), nullptr);
    bind::registerAll(*core);
  }
};

TEST_F(HubInterfaceTest, TheHubRegistersEveryRootsTablesInOrder) {
  // Modules already present are skipped; only those the hub adds are compared.
  const std::uint32_t first = core->modules().count();
  registerAllLikeTheHost();
  // Any report raised while registering fails the test.
  for (const std::string& text : reportTexts()) ADD_FAILURE() << text;

  std::vector<const TypeInterface*> expected;
  for (const Root& root : roots()) {
    for (const TypeInterface& type : root.types) expected.push_back(&type);
  }
  // One module per type, in roots' order, each type being that module's first class.
  ASSERT_EQ(core->modules().count() - first, expected.size());
  for (std::size_t t = 0; t < expected.size(); ++t) {
    gametest::expectTypeInterface(*core, *core->modules()[first + static_cast<std::uint32_t>(t)]->classes[0],
                                  *expected[t]);
  }
}

TEST_F(HubInterfaceTest, AnArchiveImportingEveryDeclarationLinksInTwoVmsInARow) {
  const talatest::ModuleDef module = importerOfEverything();
  // Two fresh VMs in a row show that registering and linking can be repeated after a reset.
  for (int boot = 0; boot < 2; ++boot) {
    SCOPED_TRACE(boot);
    resetVm();
    registerAllLikeTheHost();
    loadModules({module});
    EXPECT_TRUE(core->link(nullptr));
    for (const std::string& text : reportTexts()) ADD_FAILURE() << text;
  }
}

TEST_F(HubInterfaceTest, WithoutAnyOneRootTheLinkFailsOnAnUnresolvedSymbol) {
  const talatest::ModuleDef module = importerOfEverything();
  // Each pass registers every root but one and expects the link to fail.
  for (std::size_t left = 0; left < roots().size(); ++left) {
    SCOPED_TRACE(roots()[left].name);
    resetVm();
    for (std::size_t r = 0; r < roots().size(); ++r) {
      if (r != left) roots()[r].registerRoot(*core);
    }
    // The remaining roots must register without any report.
    ASSERT_TRUE(reportTexts().empty()) << reportTexts().front();
    loadModules({module});
    EXPECT_FALSE(core->link(nullptr));
    // Every report names one of the missing root's imports (by its hash).
    std::set<std::string> missing;
    for (const TypeInterface& type : roots()[left].types) {
      // Reports name unresolved symbols by hash in decimal text, so the expected set holds hashes.
      missing.insert(std::to_string(talatest::classHash(type.name)));
      for (const auto& field : type.fields)
        missing.insert(std::to_string(talatest::classHash(type.name + "." + field.first)));
      for (const std::string& member : type.members)
        missing.insert(std::to_string(talatest::functionHash(type.name, member)));
    }
    const auto texts = reportTexts();
    ASSERT_FALSE(texts.empty());
    for (const std::string& text : texts) {
      const std::string prefix = "Unresolved symbol: ";
      // rfind at position 0 tests that the text starts with the prefix.
      ASSERT_EQ(text.rfind(prefix, 0), 0u) << text;
      // A report about anything outside the left-out root would mean another root depends on it.
      EXPECT_TRUE(missing.contains(text.substr(prefix.size()))) << text;
    }
  }
}

TEST_F(HubInterfaceTest, TheSampleArchiveLinksInFull) {
  // TALA_SAMPLE_DIR comes from the build; the archive is read as raw bytes.
  std::ifstream file(TALA_SAMPLE_DIR "/tala/Default.bin", std::ios::binary);
  ASSERT_TRUE(file) << TALA_SAMPLE_DIR "/tala/Default.bin";
  // Reads the whole file into memory before the hub registers anything.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  registerAllLikeTheHost();
  load(std::move(bytes));
  // The sample archive must link in full against the hub's registrations alone.
  EXPECT_TRUE(core->link(nullptr));
  for (const std::string& text : reportTexts()) ADD_FAILURE() << text;
}

}  // namespace
