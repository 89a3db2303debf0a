// The delegate, enum and fiber classes of the built-in library as the VM registers them: kinds,
// native sizes, finalizer flags, the built-in type slots and every declaration in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VmFixture.h"
#include "talavm/VMCore.h"
#include "talavm/VMFunction.h"
#include "talavm/VMObjectType.h"

namespace {

using namespace talavm;

// declarations reads back a native type's function names in registration order. An unknown name
// gives an empty list, so the comparison fails instead of dereferencing null.
class LibraryRegistrationTest : public vmtest::VmTest {
 protected:
  std::vector<std::string> declarations(const char* name) {
    std::vector<std::string> list;
    const VMObjectType* type = core.findNativeType(name);
    if (!type) return list;
    for (uint32_t i = 0; i < type->functionCount; ++i) list.emplace_back(type->functions[i]->name);
    return list;
  }

  // This is a member initializer, so the base fixture's settings already exist when the core is
  // built from them.
  VMCore core{&settings};
};

TEST_F(LibraryRegistrationTest, DelegateEnumAndFiberClasses) {
  // One expected registration. A size of -1 is what the table expects for the holder and pod
  // entries, and flags must match exactly, not just contain the listed bits.
  struct Case {
    const char* name;
    uint32_t kind;
    int64_t size;
    uint8_t flags;
    std::vector<std::string> members;
  };
  const Case cases[] = {
      {"Tala.Delegate",
       kKindClass,
       32,
       kTypeFinalizer | kTypeOwnsBases,
       {"void this()", "bool isValid()const", "void call()", "bool callb()", "void set(string,object)",
        "void ~this()"}},
      {"Tala.Enum", kKindHolder, -1, 0, {"register Parse(string)"}},
      {"Tala.EnumKeyArray",
       kKindClass,
       64,
       kTypeFinalizer | kTypeOwnsBases,
       {"int count()const", "register opIndexGet(register)", "const register opIndexGet(register)const",
        "void opIndexSet(register,register)", "Tala.EnumKeyArray Generic()", "void ~this()"}},
      {"Tala.Fiber",
       kKindClass,
       24,
       kTypeFinalizer | kTypeOwnsBases,
       {"bool resume()", "void reset()", "register __proxyObject()", "const register __proxyObject()const",
        "register _get()", "const register _get()const", "Tala.Fiber Generic()", "Tala.Fiber Generic(int)",
        "Tala.Fiber Generic(register)", "Tala.Fiber Generic(register,int)", "void ~this()"}},
      {"Tala.FiberState",
       kKindClass,
       48,
       kTypeFinalizer | kTypeOwnsBases,
       {"void changeState(int)", "void preUpdate()", "void update()", "int stateIndex()const",
        "Tala.FiberState Generic(register)", "Tala.FiberState Generic(register,int)", "void ~this()"}},
      {"Tala.FiberState.Context", kKindPod, -1, 0, {"bool isStateEnd()const"}},
  };
  for (const Case& c : cases) {
    const VMObjectType* type = core.findNativeType(c.name);
    ASSERT_NE(type, nullptr) << c.name;
    EXPECT_EQ(type->kind, c.kind) << c.name;
    EXPECT_EQ(type->size, c.size) << c.name;
    EXPECT_EQ(type->flags, c.flags) << c.name;
    // The whole list is compared, so order and count both matter; an added or reordered
    // declaration fails here.
    EXPECT_EQ(declarations(c.name), c.members) << c.name;
  }
  EXPECT_EQ(core.sizeOf("Tala.FiberState.Context", false, {}, true), 1);
  // The built-in slot and the lookup by name must return the same type pointer, not merely equal
  // types.
  EXPECT_EQ(core.builtinType(kBuiltinEnumKeyArray), core.findNativeType("Tala.EnumKeyArray"));
  EXPECT_EQ(core.builtinType(kBuiltinFiber), core.findNativeType("Tala.Fiber"));
  EXPECT_EQ(core.builtinType(kBuiltinFiberState), core.findNativeType("Tala.FiberState"));
  // Any event at all fails this check, since a declaration registered twice would show up as one.
  EXPECT_TRUE(vmtest::events().empty()) << "no declaration was registered twice";
}

}  // namespace
