// The whole built-in "Tala" library as a new VM registers it: one native module per type in the
// library's order, and every declaration of every type in its order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LibraryDeclarations.h"
#include "VmFixture.h"
#include "talavm/VMCore.h"
#include "talavm/VMFunction.h"
#include "talavm/VMModule.h"
#include "talavm/VMObjectType.h"

namespace {

using namespace talavm;
using Strings = std::vector<std::string>;
using vmtest::library;
using vmtest::LibraryType;

// Uses the plain VM fixture, whose settings a fresh VMCore takes and whose event log is read at
// the end.
class LibraryRegistrationOrder : public vmtest::VmTest {};

TEST_F(LibraryRegistrationOrder, EveryTypeAndDeclarationInTheLibrarysOrder) {
  // A new VM holds only the built-in library, so its module list is exactly the library's types:
  // each module must be native and carry one class, whose name is collected in module order.
  VMCore core(&settings);
  Strings modules;
  for (std::uint32_t i = 0; i < core.modules().count(); ++i) {
    const VMModule* module = core.modules()[i];
    ASSERT_TRUE(module->isNative());
    ASSERT_EQ(module->classCount, 1u);
    modules.emplace_back(module->classes[0]->name);
  }
  Strings expected;
  for (const LibraryType& type : library()) expected.emplace_back(type.name);
  // Compares whole lists, so a missing, extra or reordered type all fail here.
  EXPECT_EQ(modules, expected);

  for (const LibraryType& expectedType : library()) {
    // The native-type lookup finds each library type by name; a null result stops only this
    // iteration's checks.
    const VMObjectType* type = core.findNativeType(expectedType.name);
    ASSERT_NE(type, nullptr) << expectedType.name;
    EXPECT_EQ(type->kind, expectedType.kind) << expectedType.name;
    Strings declarations;
    // Method-list order is registration order, so this compares each type's declarations with the
    // library's list one by one.
    for (std::uint32_t i = 0; i < type->functionCount; ++i)
      declarations.emplace_back(type->functions[i]->name);
    EXPECT_EQ(declarations, expectedType.declarations) << expectedType.name;
  }
  // Every built-in type slot must have been filled while the library was registered.
  for (std::uint32_t i = 0; i < kBuiltinTypeCount; ++i) EXPECT_NE(core.builtinType(i), nullptr) << i;
  EXPECT_TRUE(vmtest::events().empty()) << "no declaration was registered twice";
}

}  // namespace
