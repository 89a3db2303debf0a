/*
 * Checks how a VM registers native types, methods, static functions and fields: each type gets a
 * record, a type-size entry and a native module of its own, and each function is found by a hash
 * of its class name and its declaration's key text. Failure paths are covered too: a repeated key,
 * a full method list, a method of an unknown type and a missing name each put given events into
 * the fixture's log. Each VMCore starts from the built-in library alone, so one VM's registrations
 * never show in another.
 */
#include <gtest/gtest.h>

#include "VmFixture.h"
#include "talavm/NameHash.h"
#include "talavm/VMCore.h"
#include "talavm/VMFunction.h"
#include "talavm/VMObjectType.h"

namespace {

using talavm::nameHash;
using talavm::VMCore;
using talavm::VMFunction;
using talavm::VMModule;
using talavm::VMObjectType;
using vmtest::events;

void thunkA(talavm::VMCallContext*) {}
void thunkB(talavm::VMCallContext*) {}

class Registration : public vmtest::VmTest {
protected:
  // Reads the type-size map by name hash, with all bits set meaning no entry.
  std::uint64_t typeSize(const char* name) {
    const auto* entry = vm.typeSizes().find(nameHash(name));
    return entry ? entry->value : ~std::uint64_t{0};
  }
  // A quiet lookup: a missing name returns null without a report.
  VMFunction* function(const char* fullName) {
    return vm.findFunction(fullName, nullptr, {}, true);
  }

  VMCore vm{&settings};
};

TEST_F(Registration, TypeKindsSizesAndFlags) {
  const std::uint32_t modulesBefore = vm.modules().count();
  vm.registerClass("Tala.Delegate", 32, talavm::kTypeFinalizer);
  vm.registerStruct("Util.ScreenShot", 1);
  vm.registerRawptr("B2dw.Body", 8);

  const struct {
    const char* name;
    std::uint32_t kind;
    std::uint8_t flags;
    std::int64_t size;     // of the record
    std::uint64_t mapped;  // in the type-size map
  } cases[] = {
      {"Tala.Delegate", talavm::kKindClass, talavm::kTypeFinalizer | talavm::kTypeOwnsBases, 32, 32},
      {"Util.ScreenShot", talavm::kKindPod, 0, -1, 1},
      {"B2dw.Body", talavm::kKindRawptr, 0, -1, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VMObjectType* type = vm.findNativeType(c.name);
    ASSERT_NE(type, nullptr);
    EXPECT_STREQ(type->name, c.name);
    // The record keeps the caller's name pointer, not a copy.
    EXPECT_EQ(type->name, c.name) << "kept by pointer";
    EXPECT_EQ(type->hash, nameHash(c.name));
    EXPECT_EQ(type->kind, c.kind);
    EXPECT_EQ(type->flags, c.flags);
    EXPECT_EQ(type->size, c.size);
    EXPECT_EQ(typeSize(c.name), c.mapped);
    EXPECT_EQ(type->fieldCount, 0u);
    EXPECT_EQ(type->functionCount, 0u);
    // Every record's method list gets its capacity from the settings.
    EXPECT_EQ(type->functionCapacity, settings.methodsPerClass());
    EXPECT_EQ(type->baseCount, 0u);
    EXPECT_EQ(vm.findTypeByName(c.name), type);

    VMModule* module = vm.findNativeModule(c.name);
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(module->isNative());
    EXPECT_EQ(module->classCount, 1u);
    EXPECT_EQ(module->classes[0], type);
    EXPECT_EQ(module->importCount, 0u);
    // A native module holds just its one type, with no imports and no slot table.
    EXPECT_EQ(module->slots, nullptr);
  }
  EXPECT_EQ(vm.modules().count(), modulesBefore + 3);
  EXPECT_TRUE(events().empty());
}

TEST_F(Registration, MembersAreKeyedByClassPointAndKeyText) {
  vm.registerRawptr("B2dw.Body", 8);
  vm.registerMethod("B2dw.Body", "void setNode(Cocos2d.INode)", &thunkA);
  vm.registerFunction("B2dw.Body", "B2dw.Body New()", &thunkB);

  VMFunction* setNode = function("B2dw.Body.setNode(Cocos2d.INode)");
  ASSERT_NE(setNode, nullptr);
  EXPECT_STREQ(setNode->name, "void setNode(Cocos2d.INode)");
  // Lookup and the stored hash use "class.keytext", while the record keeps the full declaration
  // text.
  EXPECT_EQ(setNode->hash, nameHash("B2dw.Body.setNode(Cocos2d.INode)"));
  EXPECT_EQ(setNode->native, &thunkA);
  EXPECT_EQ(setNode->flags, 0);
  EXPECT_EQ(setNode->isNative, 1);
  EXPECT_EQ(setNode->module, vm.findNativeModule("B2dw.Body"));

  // The out pointer is preset to a non-null value so the test can see findFunction overwrite it
  // with null for a native.
  VMModule* out = reinterpret_cast<VMModule*>(1);
  // Methods and statics share one list in registration order, so New is at index 1.
  EXPECT_EQ(vm.findFunction("B2dw.Body.New()", &out, {}, false), vm.findNativeType("B2dw.Body")->functions[1]);
  EXPECT_EQ(out, nullptr) << "native functions have no module for the caller";

  VMObjectType* body = vm.findNativeType("B2dw.Body");
  ASSERT_EQ(body->functionCount, 2u);
  EXPECT_EQ(body->functions[0], setNode);

  // Field offsets are keyed by memberHash of class and field name.
  vm.registerField("Zem.Vector2", "y", 4);  // a field needs no registered type
  const auto* offset = vm.memberOffsets().find(talavm::memberHash("Zem.Vector2", "y"));
  ASSERT_NE(offset, nullptr);
  EXPECT_EQ(offset->value, 4u);
  EXPECT_TRUE(events().empty());
}

TEST_F(Registration, ConstFormIsItsOwnFunction) {
  vm.registerClass("Test.Array", 16, 0);
  vm.registerMethod("Test.Array", "register first()", &thunkA);
  // The trailing const is part of the key text, so both forms register without a clash.
  vm.registerMethod("Test.Array", "const register first()const", &thunkB);
  EXPECT_TRUE(events().empty());
  EXPECT_EQ(function("Test.Array.first()")->native, &thunkA);
  EXPECT_EQ(function("Test.Array.first()const")->native, &thunkB);
}

TEST_F(Registration, SameKeyTwiceIsFatalAndTheLaterWins) {
  const struct {
    const char* first;
    const char* second;
    bool secondIsStatic;
  } cases[] = {
      {"int count()", "float count()", false},            // differ only in the result word
      {"void Delete(Test.Thing)", "void Delete(Test.Thing)", true},  // instance member and static
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.second);
    events().clear();
    VMCore local(&settings);
    local.registerRawptr("Test.Thing", 8);
    local.registerMethod("Test.Thing", c.first, &thunkA);
    if (c.secondIsStatic) local.registerFunction("Test.Thing", c.second, &thunkB);
    else local.registerMethod("Test.Thing", c.second, &thunkB);

    // A repeat logs a level-2 report with no runner, then the fatal hook; the VM's error flag
    // stays clear.
    ASSERT_EQ(events().size(), 2u);
    EXPECT_EQ(events()[0].level, 2u);
    EXPECT_EQ(events()[0].text, std::string("Same name function registered twice. Test.Thing ") + c.second);
    EXPECT_EQ(events()[0].runner, nullptr);
    EXPECT_EQ(events()[1].what, "fatal hook");
    EXPECT_FALSE(local.hasError());

    VMObjectType* type = local.findNativeType("Test.Thing");
    EXPECT_EQ(type->functionCount, 2u) << "both stay in the method list";
    const std::uint32_t key = talavm::functionHash("Test.Thing", c.second);
    // The function map keeps the later registration, while the method list holds both.
    EXPECT_EQ(local.functions().findPointer<VMFunction>(key)->native, &thunkB);
  }
}

// Statics for a name with no type create one holder record and one module on first use, and give
// no type-size entry.
TEST_F(Registration, StaticsOfAnUnknownNameMakeOneHolder) {
  const std::uint32_t modulesBefore = vm.modules().count();
  vm.registerFunction("Zem.Math", "float Sin(float)", &thunkA);
  vm.registerFunction("Zem.Math", "float Cos(float)", &thunkB);
  EXPECT_EQ(vm.modules().count(), modulesBefore + 1);
  VMObjectType* holder = vm.findNativeType("Zem.Math");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->kind, talavm::kKindHolder);
  EXPECT_EQ(holder->flags, 0);
  EXPECT_EQ(holder->functionCount, 2u);
  EXPECT_EQ(vm.typeSizes().find(nameHash("Zem.Math")), nullptr);
  EXPECT_EQ(function("Zem.Math.Cos(float)"), holder->functions[1]);
}

TEST_F(Registration, ReregisteredNameTakesTheMapAndKeepsTheOldModule) {
  const std::uint32_t modulesBefore = vm.modules().count();
  vm.registerStruct("Test.Pod", 8);
  VMModule* first = vm.findNativeModule("Test.Pod");
  vm.registerStruct("Test.Pod", 16);
  EXPECT_NE(vm.findNativeModule("Test.Pod"), first);
  EXPECT_EQ(vm.modules().count(), modulesBefore + 2);
  // The old module stays in the list at its place; only the name's lookups and size move to the
  // new one.
  EXPECT_EQ(vm.modules()[modulesBefore], first);
  EXPECT_EQ(typeSize("Test.Pod"), 16u);
}

TEST_F(Registration, FullMethodListIsRefused) {
  // The capacity comes from the settings, so a VM built after this call has room for two methods
  // per type.
  settings.setMethodsPerClass(2);
  VMCore local(&settings);
  local.registerRawptr("Test.Small", 8);
  local.registerMethod("Test.Small", "void a()", &thunkA);
  local.registerMethod("Test.Small", "void b()", &thunkA);
  events().clear();
  local.registerMethod("Test.Small", "void c()", &thunkB);
  ASSERT_EQ(events().size(), 2u);
  // The refusal is a level-1 report plus the error hook, and the list keeps its two entries.
  EXPECT_EQ(events()[0].level, 1u);
  EXPECT_EQ(events()[0].text, "Method list of 'Test.Small' is full (2). void c()");
  EXPECT_EQ(events()[1].what, "error hook");
  EXPECT_EQ(local.findNativeType("Test.Small")->functionCount, 2u);
  EXPECT_EQ(local.findFunction("Test.Small.c()", nullptr, {}, true), nullptr);
}

TEST_F(Registration, MethodOfAnUnregisteredTypeIsRefused) {
  vm.registerMethod("Test.Missing", "void f()", &thunkA);
  ASSERT_EQ(events().size(), 2u);
  EXPECT_EQ(events()[0].level, 1u);
  EXPECT_EQ(events()[0].text, "Type not registered 'Test.Missing'. void f()");
  // A refused method creates neither a module nor a function.
  EXPECT_EQ(vm.findNativeModule("Test.Missing"), nullptr);
  EXPECT_EQ(vm.findFunction("Test.Missing.f()", nullptr, {}, true), nullptr);
}

TEST_F(Registration, FindFunctionReportsMissingNamesUnlessQuiet) {
  EXPECT_EQ(vm.findFunction("Test.None.f()", nullptr, {}, true), nullptr);
  EXPECT_TRUE(events().empty());
  // The last argument asks for a quiet lookup; with false the miss is reported at level 1.
  EXPECT_EQ(vm.findFunction("Test.None.f()", nullptr, {}, false), nullptr);
  ASSERT_FALSE(events().empty());
  EXPECT_EQ(events()[0].level, 1u);
  EXPECT_EQ(events()[0].text, "Not find function 'Test.None.f()'");
}

TEST_F(Registration, ASecondVmStartsEmpty) {
  const std::uint32_t libraryModules = vm.modules().count();
  vm.registerRawptr("Test.Only", 8);
  vm.registerMethod("Test.Only", "void f()", &thunkA);
  VMCore second(&settings);
  // The second VM has only the library's modules; Test.Only lives in the first VM alone.
  EXPECT_EQ(second.modules().count(), libraryModules);
  EXPECT_EQ(second.findNativeType("Test.Only"), nullptr);
  EXPECT_EQ(second.findFunction("Test.Only.f()", nullptr, {}, true), nullptr);
}

}  // namespace
