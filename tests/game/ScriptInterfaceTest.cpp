// The registered script interface, type by type and member by member, against the declarations that
// compiled archives name; and an archive that imports all of it links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptInterface.h"
#include "bind/browse/Namespace.h"
#include "bind/cocos2d/Namespace.h"
#include "bind/msg/Namespace.h"
#include "bind/review/Namespace.h"
#include "bind/save/Namespace.h"
#include "bind/sbw/Namespace.h"
#include "bind/social/Namespace.h"
#include "bind/snd/Namespace.h"
#include "bind/util/Namespace.h"
#include "bind/zem/Namespace.h"
#include "support/archive/ArchiveWriter.h"
#include "talavm/NameHash.h"
#include "talavm/VMFunction.h"
#include "talavm/VMModule.h"
#include "talavm/VMObjectType.h"
#include "vm/ArchiveVmFixture.h"

namespace {

using gametest::TypeInterface;

// Ties a namespace's registration entry point to the list of types it is expected to register, so
// both tests walk the same table.
struct Namespace {
  const char* name;
  void (*registerRoot)(talavm::VMCore&);
  const std::vector<TypeInterface>& (*interface)();
};

// In the scene host's order.
const Namespace kNamespaces[] = {
    {"Browse", &bind::registerBrowse, &gametest::browseInterface},
    {"Cocos2d", &bind::cocos2d::registerNamespace, &gametest::cocos2dInterface},
    {"Zem", &bind::zem::registerNamespace, &gametest::zemInterface},
    {"Msg", &bind::registerMsg, &gametest::msgInterface},
    {"Review", &bind::registerReview, &gametest::reviewInterface},
    {"Save", &bind::registerSave, &gametest::saveInterface},
    {"Sbw", &bind::registerSbw, &gametest::sbwInterface},
    {"Snd", &bind::registerSnd, &gametest::sndInterface},
    {"Social", &bind::registerSocial, &gametest::socialInterface},
    {"Util", &bind::util::registerNamespace, &gametest::utilInterface},
};

class ScriptInterfaceTest : public vmtest::ArchiveVmTest {
protected:
  // The method limit is set before resetVm, so the core that resetVm rebuilds starts with the
  // host's limit.
  ScriptInterfaceTest() {
    settings.setMethodsPerClass(gametest::kHostMethodsPerClass);
    resetVm();
  }

  // The types registered since `firstModule`, in registration order.
  std::vector<const talavm::VMObjectType*> typesFrom(std::uint32_t firstModule) {
    std::vector<const talavm::VMObjectType*> types;
    // Each module registered from firstModule on is taken to hold its type as its first class. Any
    // further class in a module is not looked at.
    for (std::uint32_t i = firstModule; i < core->modules().count(); ++i) types.push_back(core->modules()[i]->classes[0]);
    return types;
  }
};

TEST_F(ScriptInterfaceTest, EachNamespaceRegistersItsTypesAndMembersInOrder) {
  for (const Namespace& ns : kNamespaces) {
    SCOPED_TRACE(ns.name);
    // A fresh VM for each namespace keeps the modules counted from first to that namespace's own,
    // so a wrong count or order points at one namespace.
    resetVm();
    const std::uint32_t first = core->modules().count();
    ns.registerRoot(*core);
    EXPECT_TRUE(reportTexts().empty());

    const std::vector<TypeInterface>& expected = ns.interface();
    const auto types = typesFrom(first);
    ASSERT_EQ(types.size(), expected.size());
    for (std::size_t t = 0; t < types.size(); ++t) gametest::expectTypeInterface(*core, *types[t], expected[t]);
  }
}

TEST_F(ScriptInterfaceTest, AnArchiveImportingEveryDeclarationLinks) {
  talatest::ModuleDef module;
  module.addClass("T.Importer");
  for (const Namespace& ns : kNamespaces) {
    // All namespaces go into one core without a reset, in kNamespaces order, so a later one can
    // name types an earlier one registered.
    ns.registerRoot(*core);
    for (const TypeInterface& type : ns.interface()) {
      // Holders have no size: archives import only their functions.
      if (type.kind != talavm::kKindHolder) module.importName(type.name);
      // A field is imported by its dotted name: a field "x" of "T.A" becomes "T.A.x".
      for (const auto& field : type.fields) module.importName(type.name + "." + field.first);
      for (const std::string& member : type.members) module.importFunction(type.name, member);
    }
  }
  // Registration is checked clean before loading, so a later report can only come from loading or
  // linking.
  ASSERT_TRUE(reportTexts().empty());
  loadModules({module});
  EXPECT_TRUE(core->link(nullptr));
  // gtest builds this message only when the expectation fails, so front() is read only when at
  // least one report exists.
  EXPECT_TRUE(reportTexts().empty()) << reportTexts().front();
}

}  // namespace
