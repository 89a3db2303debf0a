/*
 * Checks how the VM finds functions by name. Each script function is entered in the VM's function
 * map under nameHash of its full name, then looked up through VMCore::findFunction,
 * findExportedFunction, VMRunner::findFunction or a VMInstanceRequest. A script function with
 * flags 0 is refused and reported as "Need export" even when the quiet argument is true, while
 * either export flag lets it through. Tests read reports from the fixture's events() list and
 * clear it before each new case.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ScriptCode.h"
#include "VmFixture.h"
#include "talavm/NameHash.h"
#include "talavm/VMCore.h"
#include "talavm/VMFunction.h"
#include "talavm/VMInstanceRequest.h"
#include "talavm/VMObjectType.h"
#include "talavm/VMRunner.h"

namespace {

using namespace talavm;
using vmtest::events;

// Empty native body, registered only so Test.Thing has a `this(int)` constructor to find.
void thunk(VMCallContext*) {}

// Members are built in declaration order, so `script` takes its allocator from an already built
// `vm`.
class Lookup : public vmtest::VmTest {
protected:
  // A script function entered in the function map under `fullName`.
  VMFunction* scriptFunction(const char* fullName, std::uint8_t flags) {
    // A one-register function that only returns; inserting again under the same hash replaces the
    // earlier entry, which RepeatedLookupsFollowTheMap depends on.
    VMFunction* f = script.function(1, {vmtest::op(vmtest::kReturn)}, flags);
    vm.functions().insertPointer(nameHash(fullName), f);
    return f;
  }

  VMCore vm{&settings};
  vmtest::ScriptModule script{vm.allocator(), 0};
};

TEST_F(Lookup, ScriptFunctionsNeedAnExportBit) {
  VMFunction* hidden = scriptFunction("Test.S.hidden()", 0);
  VMFunction* exported = scriptFunction("Test.S.shown()", kFunctionExported);
  VMFunction* exportedToo = scriptFunction("Test.S.alsoShown()", kFunctionExportedToo);

  VMModule* module = nullptr;
  EXPECT_EQ(vm.findFunction("Test.S.shown()", &module, {}, true), exported);
  EXPECT_EQ(module, script.module());
  EXPECT_EQ(vm.findFunction("Test.S.alsoShown()", nullptr, {}, true), exportedToo);
  EXPECT_TRUE(events().empty());

  EXPECT_EQ(vm.findFunction("Test.S.hidden()", nullptr, {}, true), nullptr) << hidden->name;
  // A refusal gives two events: the message, then the error hook that follows each report.
  ASSERT_EQ(events().size(), 2u);
  EXPECT_EQ(events()[0].text, "Need export 'Test.S.hidden()'") << "reported even in quiet mode";

  events().clear();
  // Same export rule when the caller already holds the hash; rfind with position 0 checks that the
  // text starts with the prefix.
  EXPECT_EQ(vm.findExportedFunction(nameHash("Test.S.hidden()"), nullptr, {}, true), nullptr);
  ASSERT_FALSE(events().empty());
  EXPECT_EQ(events()[0].text.rfind("Need export '", 0), 0u);
  EXPECT_EQ(vm.findExportedFunction(nameHash("Test.S.shown()"), nullptr, {}, true), exported);
}

TEST_F(Lookup, RunnerFindsQuietlyButStillRefusesUnexported) {
  scriptFunction("Test.S.hidden()", 0);
  VMFunction* shown = scriptFunction("Test.S.shown()", kFunctionExported);
  VMRunner runner(&vm, 8);
  // The runner's lookup returns the function together with its module; a missing name is merely
  // invalid and reports nothing, but an unexported one reports against this runner and stops it.
  const VMFunctionRef found = runner.findFunction("Test.S.shown()");
  EXPECT_EQ(found.function, shown);
  EXPECT_EQ(found.module, script.module());
  EXPECT_FALSE(runner.findFunction("Test.S.none()").isValid());
  EXPECT_TRUE(events().empty());
  EXPECT_FALSE(runner.findFunction("Test.S.hidden()").isValid());
  ASSERT_FALSE(events().empty());
  EXPECT_EQ(events()[0].runner, &runner);
  EXPECT_TRUE(runner.isStopped());
}

// Names looked up again and again (a host's entry every frame) must answer as the map does now: a
// buffer refilled with another name, an entry replaced in the map, an unexported function reported
// at every lookup.
TEST_F(Lookup, RepeatedLookupsFollowTheText) {
  VMFunction* one = scriptFunction("Test.S.one()", kFunctionExported);
  VMFunction* two = scriptFunction("Test.S.two()", kFunctionExported);
  // A writable buffer keeps the same address while its text changes, so each answer must come from
  // the current characters.
  char name[32] = "Test.S.one()";
  EXPECT_EQ(vm.findFunction(name, nullptr, {}, true), one);
  EXPECT_EQ(vm.findFunction(name, nullptr, {}, true), one);
  std::strcpy(name, "Test.S.two()");
  EXPECT_EQ(vm.findFunction(name, nullptr, {}, true), two);
  std::strcpy(name, "Test.S.on");
  EXPECT_EQ(vm.findFunction(name, nullptr, {}, true), nullptr) << "a prefix of a kept name";
  // Neither the miss nor the prefix produced a report: only unexported functions are reported.
  EXPECT_TRUE(events().empty());
}

TEST_F(Lookup, RepeatedLookupsFollowTheMap) {
  scriptFunction("Test.S.one()", kFunctionExported);
  EXPECT_NE(vm.findFunction("Test.S.one()", nullptr, {}, true), nullptr);
  // Same hash again: the map entry is replaced and the next lookup must see the new function.
  VMFunction* replaced = scriptFunction("Test.S.one()", kFunctionExported);
  EXPECT_EQ(vm.findFunction("Test.S.one()", nullptr, {}, true), replaced);

  EXPECT_EQ(vm.findFunction("Test.S.later()", nullptr, {}, true), nullptr);
  VMFunction* later = scriptFunction("Test.S.later()", kFunctionExported);
  EXPECT_EQ(vm.findFunction("Test.S.later()", nullptr, {}, true), later);

  scriptFunction("Test.S.hidden()", 0);
  // Two rounds show the refusal is reported at every lookup, not only the first.
  for (int round = 0; round < 2; ++round) {
    events().clear();
    EXPECT_EQ(vm.findFunction("Test.S.hidden()", nullptr, {}, true), nullptr);
    ASSERT_FALSE(events().empty()) << "round " << round;
    EXPECT_EQ(events()[0].text, "Need export 'Test.S.hidden()'");
  }
}

TEST_F(Lookup, InstanceRequests) {
  vm.registerClass("Test.Thing", 24, 0);
  vm.registerMethod("Test.Thing", "void this(int)", &thunk);
  vm.registerStruct("Test.Pod", 8);

  {
    // The constructor is sought under the class name joined with the declaration; the size comes
    // from registerClass.
    VMInstanceRequest request(&vm, "Test.Thing", "this(int)", {});
    EXPECT_EQ(request.type(), vm.findNativeType("Test.Thing"));
    EXPECT_EQ(request.size(), 24u);
    ASSERT_NE(request.constructor(), nullptr);
    EXPECT_EQ(request.constructorRef().function, request.constructor());
    EXPECT_EQ(request.constructorRef().module, nullptr) << "a native constructor has no module";
  }
  {
    VMInstanceRequest request(&vm, "Test.Thing", "this()", {});
    EXPECT_EQ(request.constructor(), nullptr);
    EXPECT_FALSE(request.constructorRef().isValid());
    EXPECT_TRUE(events().empty()) << "no default constructor: created without one";
  }
  // Each failure gives two events whose first carries the text shown: an unregistered signature, a
  // struct asked for as a class, and an unknown type name.
  const struct {
    const char* className;
    const char* declaration;
    const char* message;
  } failures[] = {
      {"Test.Thing", "this(float)", "Not find function 'Test.Thing.this(float)'"},
      {"Test.Pod", "this()", "'Test.Pod' is not class"},
      {"Test.Missing", "this()", "Not find objectType 'Test.Missing'"},
  };
  for (const auto& f : failures) {
    events().clear();
    VMInstanceRequest request(&vm, f.className, f.declaration, {});
    ASSERT_EQ(events().size(), 2u) << f.className;
    EXPECT_EQ(events()[0].text, f.message);
    EXPECT_EQ(request.constructor(), nullptr);
  }
}

}  // namespace
