// The "B2dw" and "Module.Attack" script interface as compiled archives link against it: every type,
// its size, field offsets and declarations in registration order; and an archive importing all of it links.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bind/b2dw/Namespace.h"
#include "bind/module/attack/Namespace.h"
#include "support/iface/B2dwInterface.h"
#include "support/iface/TypeInterface.h"
#include "support/archive/ArchiveWriter.h"
#include "talavm/NameHash.h"
#include "talavm/VMFunction.h"
#include "talavm/VMModule.h"
#include "talavm/VMObjectType.h"
#include "vm/ArchiveVmFixture.h"

namespace {

using gametest::TypeInterface;

// Pairs a registration root with the expected interface of every type it adds.
struct Namespace {
  const char* name;
  void (*registerRoot)(talavm::VMCore&);
  const std::vector<TypeInterface>& (*interface)();
};

const Namespace kNamespaces[] = {
    {"B2dw", &bind::registerB2dw, &gametest::b2dwInterface},
    {"Module.Attack", &bind::registerModuleAttack, &gametest::moduleAttackInterface},
};

// "B2dw.Body" has 137 members: the VM gets the scene host's method-list capacity.
class B2dwInterfaceTest : public vmtest::ArchiveVmTest {
protected:
  B2dwInterfaceTest() {
    // The capacity is set before resetVm so the rebuilt VM is created with it.
    settings.setMethodsPerClass(140);
    resetVm();
  }
};

TEST_F(B2dwInterfaceTest, EachRootRegistersItsTypesAndMembersInOrder) {
  for (const Namespace& ns : kNamespaces) {
    SCOPED_TRACE(ns.name);
    // The VM is reset for each namespace, so the module count and the reports belong to that root
    // alone.
    resetVm();
    const std::uint32_t first = core->modules().count();
    ns.registerRoot(*core);
    // Each report becomes a failure, but the comparison still runs.
    for (const std::string& text : reportTexts()) ADD_FAILURE() << text;

    const std::vector<TypeInterface>& expected = ns.interface();
    // Each type gets one module, so type t is the first class of module first + t.
    ASSERT_EQ(core->modules().count() - first, expected.size());
    for (std::size_t t = 0; t < expected.size(); ++t) {
      const talavm::VMObjectType& type = *core->modules()[first + static_cast<std::uint32_t>(t)]->classes[0];
      gametest::expectTypeInterface(*core, type, expected[t]);
    }
  }
}

TEST_F(B2dwInterfaceTest, AnArchiveImportingEveryDeclarationLinks) {
  talatest::ModuleDef module;
  module.addClass("T.Importer");
  for (const Namespace& ns : kNamespaces) {
    // Both roots are registered into the same core before the importing archive is linked.
    ns.registerRoot(*core);
    for (const TypeInterface& type : ns.interface()) {
      module.importName(type.name);
      // Fields are imported as "Type.field" names.
      for (const auto& field : type.fields) module.importName(type.name + "." + field.first);
      for (const std::string& member : type.members) module.importFunction(type.name, member);
    }
  }
  for (const std::string& text : reportTexts()) ADD_FAILURE() << text;
  loadModules({module});
  EXPECT_TRUE(core->link(nullptr));
  // The streamed message, and so front(), is only evaluated when the expectation fails, which
  // means the list is non-empty.
  EXPECT_TRUE(reportTexts().empty()) << reportTexts().front();
}

}  // namespace
