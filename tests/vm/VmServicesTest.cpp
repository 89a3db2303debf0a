// "Tala.VM": sizes, objects created and functions called by name, monitors; "Tala.Thread".
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "LibraryVmFixture.h"
#include "talavm/StateChangerClass.h"

namespace {

using Strings = std::vector<std::string>;
using talatest::CodeBuilder;

// The full signatures by which the tests look up the two services; the "..." lets extra argument
// words follow the fixed ones.
constexpr const char* kCreate = "Tala.VM.CreateInstance(string,string,...)";
constexpr const char* kCall = "Tala.VM.CallFunctionVoid(string,...)";
// Preset into a create call's result slot, so a refused call can be recognised by the slot still
// holding this value afterwards.
constexpr uint64_t kUnwritten = 0xDEADBEEF;

// Each test gets a module built in SetUp and calls services through callOn with word arrays; for
// services with a result, the first word is its slot.
class VmServices : public vmtest::LibraryVmTest {
 protected:
  // "T.Counter" {int n; int m} with constructors this(int) and this(int,int) that log; statics of
  // "T.Script": add(int,int) logs the sum, hidden() is not exported.
  void SetUp() override {
    auto& counter = module.addClass("T.Counter");
    counter.field("n", "int").field("m", "int");
    // Imported member indices are narrowed to a byte because the member store takes them as its
    // third operand.
    const auto n = static_cast<uint8_t>(module.importName("T.Counter.n"));
    const auto m = static_cast<uint8_t>(module.importName("T.Counter.m"));
    CodeBuilder one;  // n = r1
    // With this in r0 and the first argument in r1, this stores r1 into n.
    one.op(talavm::kOpStore32Member, 0, 1, n);
    // For argument 5 the tests expect the hit "Counter.this:5", so the logged value is the stored
    // field.
    emitHit(one, "Counter.this", n).ret();
    counter.function("void this(int)", talatest::kExport, one.code(), 4);
    CodeBuilder two;  // n = r1, m = r2
    two.op(talavm::kOpStore32Member, 0, 1, n).op(talavm::kOpStore32Member, 0, 2, m);
    emitHit(two, "Counter.this2", m).ret();
    counter.function("void this(int,int)", talatest::kExport, two.code(), 4);

    // A struct, not a class, so CreateInstance must refuse it with "'T.Point' is not class".
    module.addClass("T.Point", talatest::kStruct).field("x", "int");

    CodeBuilder add;  // static: a in r0, b in r1
    // r3 = r0 + r1, then r2 gets the pool text "add" for the native hit; arguments 20 and 22 give
    // the hit "add:42".
    add.op(talavm::kOpAddInt, 3, 0, 1)
        .opBx(talavm::kOpLoadConstAddress, 2, static_cast<uint16_t>(pool.text("add")));
    add.opBx(talavm::kOpCallNative, 2, hitSlot()).ret();
    define("void add(int,int)", add, 4, talatest::kExport);
    CodeBuilder hidden;
    // Defined without kExport, so IsExistFunction treats it as missing and reports that it needs
    // export.
    define("void hidden()", hidden.ret(), 1, 0);

    // object make(int): CreateInstance("T.Counter", "this(int)", r1) called from script code.
    CodeBuilder make;
    // The native call's window starts at r2: r2 is the result slot, r3 the class name, r4 the
    // constructor name and r5 a copy of make's own argument r1; afterwards r2 is moved to r0 as
    // make's return.
    make.opBx(talavm::kOpLoadConstAddress, 3, static_cast<uint16_t>(pool.text("T.Counter")))
        .opBx(talavm::kOpLoadConstAddress, 4, static_cast<uint16_t>(pool.text("this(int)")))
        .op(talavm::kOpMove, 5, 1)
        .opBx(talavm::kOpCallNative, 2,
              static_cast<uint16_t>(
                  module.importFunction("Tala.VM", "object CreateInstance(string,string,...)")))
        .op(talavm::kOpMove, 0, 2)
        .ret();
    makeName = define("object make(int)", make, 6);
    build();
  }

  Call create(const std::string& className, const std::string& constructor, std::vector<uint64_t> args = {}) {
    // The layout matches CreateInstance(string,string,...): the result slot preset to kUnwritten,
    // the class name, the constructor name, then the constructor's arguments.
    std::vector<uint64_t> words{kUnwritten, word(className), word(constructor)};
    words.insert(words.end(), args.begin(), args.end());
    return callOn(kCreate, words);
  }
  static int32_t field(uint64_t object, int index) {
    // Int fields are read at 8-byte steps: index 0 reads bytes 0–3 and index 1 reads bytes 8–11,
    // consistent with SizeOf giving 16 for T.Counter's two ints.
    return reinterpret_cast<const int32_t*>(object)[index * 2];
  }

  std::string makeName;
};

TEST_F(VmServices, SizeOfNamesATypeOrReportsMinusOne) {
  struct Case {
    const char* name;
    int32_t size;
  };
  // An array size is its element count times 8 here: T.Counter[3] gives 3 × 8 = 24, and int[2][3]
  // gives 6 × 8 = 48.
  const Case cases[] = {
      {"T.Counter", 16},
      {"T.Counter[3]", 24},
      {"int[2][3]", 48},
      {"Tala.FixedString", 128},
      {"Tala.FiberState.Context", 1},
      {"Tala.StateChangerClass", static_cast<int32_t>(sizeof(talavm::StateChangerClass))},
  };
  for (const Case& c : cases) {
    const Call call = callOn("Tala.VM.SizeOf(string)", {0, word(c.name)});
    EXPECT_EQ(static_cast<int32_t>(call.result), c.size) << c.name;
  }
  EXPECT_TRUE(reportTexts().empty());
  // An unknown name yields -1, stops the call and produces exactly one report.
  const Call missing = callOn("Tala.VM.SizeOf(string)", {0, word("T.Nope")});
  EXPECT_EQ(static_cast<int32_t>(missing.result), -1);
  EXPECT_TRUE(missing.stopped);
  EXPECT_EQ(reportTexts(), Strings{"VMCore::sizeOf(\"T.Nope\") failed."});
}

TEST_F(VmServices, CreateInstanceRunsTheNamedConstructor) {
  const Call one = create("T.Counter", "this(int)", {5});
  ASSERT_NE(one.result, kUnwritten);
  EXPECT_EQ(field(one.result, 0), 5);
  // The object header lies just before the object's data, so index -1 reaches it.
  EXPECT_EQ(reinterpret_cast<talavm::VMObjectHeader*>(one.result)[-1].objectType(), type("T.Counter"));
  const Call two = create("T.Counter", "this(int,int)", {7, 8});
  EXPECT_EQ(field(two.result, 0), 7);
  EXPECT_EQ(field(two.result, 1), 8);
  EXPECT_EQ(hits(), (Strings{"Counter.this:5", "Counter.this2:8"}));

  // No default constructor: a zero-filled object, no constructor run.
  hits().clear();
  // T.Counter defines no this(), yet creation succeeds with zero fields and logs no hit.
  const Call plain = create("T.Counter", "this()");
  ASSERT_NE(plain.result, kUnwritten);
  EXPECT_EQ(field(plain.result, 0), 0);
  EXPECT_TRUE(hits().empty());

  // From script code, with the argument in the caller's frame.
  hits().clear();
  const uint64_t made = call(makeName, {3});
  EXPECT_EQ(field(made, 0), 3);
  EXPECT_EQ(hits(), Strings{"Counter.this:3"});
  // gtest evaluates the streamed reportTexts()[0] only when the expectation fails, so it is read
  // only when a report exists.
  EXPECT_TRUE(reportTexts().empty()) << reportTexts()[0];
}

TEST_F(VmServices, CreateInstanceOfALibraryClass) {
  // The constructor's two arguments, 3 and 64, come back as procCount and stateBuffSize.
  const Call made = create("Tala.StateChangerClass", "this(int,int)", {3, 64});
  ASSERT_NE(made.result, kUnwritten);
  const auto* changer = reinterpret_cast<const talavm::StateChangerClass*>(made.result);
  EXPECT_EQ(changer->procCount(), 3u);
  EXPECT_EQ(changer->stateBuffSize(), 64u);
  EXPECT_TRUE(reportTexts().empty());
}

TEST_F(VmServices, CreateInstanceRefusalsReturnNothing) {
  struct Case {
    const char* className;
    const char* constructor;
    const char* report;
  };
  // Each refusal leaves the result slot unwritten, stops the call and gives one report; "int" is
  // not found as an object type at all.
  const Case cases[] = {
      {"T.Counter", "this(...)", "VM.CreateInstance(): Invalid ctorName \"this(...)\""},
      {"T.Counter", "make(int)", "VM.CreateInstance(): Invalid ctorName \"make(int)\""},
      {"T.Nope", "this()", "Not find objectType 'T.Nope'"},
      {"T.Point", "this()", "'T.Point' is not class"},
      {"T.Counter", "this(float)", "Not find function 'T.Counter.this(float)'"},
      {"int", "this()", "Not find objectType 'int'"},
  };
  for (const Case& c : cases) {
    // Cleared every round so that reportTexts holds only this case's report.
    vmtest::events().clear();
    const Call call = create(c.className, c.constructor);
    EXPECT_EQ(call.result, kUnwritten) << c.className << " " << c.constructor;
    EXPECT_TRUE(call.stopped);
    EXPECT_EQ(reportTexts(), Strings{c.report});
  }
}

TEST_F(VmServices, ArgumentsStayInsideTheRegisters) {
  // The parameter count comes from the name; the words the callee receives must lie inside the
  // caller's registers, and with `this` inside the temporary runner's 128.
  const auto params = [](int count) {
    // params(3) gives "(a,a,a)"; only the count matters to the services.
    std::string list = "(a";
    for (int i = 1; i < count; ++i) list += ",a";
    return list + ")";
  };
  struct Case {
    int params;      // CreateInstance's arguments start at slot 3
    int callParams;  // CallFunctionVoid's at slot 1
    uint32_t callerRegisters;
  };
  // With 62 arguments from slot 3, the last lands in slot 64, beyond 64 registers, and 64 from
  // slot 1 reach slot 64 as well; 128 constructor arguments fit 256 caller registers but, with
  // this, need 129 of the runner's 128.
  for (const Case& c : {Case{62, 64, 64}, Case{128, 128, 256}}) {
    SCOPED_TRACE(c.params);
    const std::string constructor = "this" + params(c.params);
    vmtest::events().clear();
    const Call made =
        callOn(kCreate, {kUnwritten, word(std::string("T.Counter")), word(constructor)}, c.callerRegisters);
    EXPECT_EQ(made.result, kUnwritten);
    EXPECT_EQ(reportTexts(), Strings{"VM.CreateInstance(): Too many arguments (" + std::to_string(c.params) +
                                     ") \"" + constructor + "\""});

    // emplace_back on a deque never moves earlier elements, so each c_str handed to
    // registerFunction stays valid across rounds and beyond the test.
    static std::deque<std::string> declarations;  // registered texts outlive the VM
    const std::string& declaration = declarations.emplace_back("void many" + params(c.callParams));
    // The native records only "many", so an empty hits() proves the callee never ran.
    core->registerFunction("T.Script", declaration.c_str(),
                           [](talavm::VMCallContext*) { hits().push_back("many"); });
    const std::string function = "T.Script.many" + params(c.callParams);
    vmtest::events().clear();
    EXPECT_TRUE(callOn(kCall, {word(function)}, c.callerRegisters).stopped);
    EXPECT_EQ(reportTexts(), Strings{"Tala.VM.CallFunctionVoid(): Too many arguments (" +
                                     std::to_string(c.callParams) + ") [entryPoint " + function + "]"});
    EXPECT_TRUE(hits().empty());
  }
}

TEST_F(VmServices, CallFunctionVoidPassesTheSlotsThatFollowTheName) {
  const std::string add = "T.Script.add(int,int)";
  // The two words after the name become add's a and b, and 20 + 22 logs "add:42".
  EXPECT_FALSE(callOn(kCall, {word(add), 20, 22}).stopped);
  EXPECT_EQ(hits(), Strings{"add:42"});
  EXPECT_TRUE(reportTexts().empty());

  const std::string other = "T.Script.add(int,float)";
  // A signature that matches no function stops the call without running anything, so hits() keeps
  // its single entry.
  const Call missing = callOn(kCall, {word(other), 1, 2});
  EXPECT_TRUE(missing.stopped);
  EXPECT_EQ(reportTexts(),
            Strings{"Tala.VM.CallFunctionVoid(): Don't exist [entryPoint T.Script.add(int,float)]"});
  EXPECT_EQ(hits().size(), 1u);
}

TEST_F(VmServices, IsExistFunctionLooksUpQuietly) {
  const auto exists = [&](const std::string& name) {
    return callOn("Tala.VM.IsExistFunction(string)", {0, word(name)});
  };
  // Only the low byte carries the bool; the rest of the word is not asserted.
  EXPECT_EQ(exists("T.Script.add(int,int)").result & 0xFF, 1u);
  // Library functions count as existing, not only script functions.
  EXPECT_EQ(exists("Tala.VM.SizeOf(string)").result & 0xFF, 1u);
  EXPECT_EQ(exists("T.Script.add(int,float)").result & 0xFF, 0u);
  EXPECT_TRUE(reportTexts().empty());

  // A script function without export counts as missing; the lookup reports it without naming a runner.
  const Call hidden = exists("T.Script.hidden()");
  EXPECT_EQ(hidden.result & 0xFF, 0u);
  EXPECT_FALSE(hidden.stopped);
  ASSERT_EQ(reportTexts(), Strings{"Need export 'T.Script.hidden()'"});
  EXPECT_EQ(vmtest::events()[0].runner, nullptr);
}

TEST_F(VmServices, MonitorsCountEntersAndExits) {
  void* object = pinnedObject("T.Counter");
  const auto enter = [&](void* o) { return callOn("Tala.VM.MonitorEnter(object)", {word(o)}); };
  const auto leave = [&](void* o) { return callOn("Tala.VM.MonitorExit(object)", {word(o)}); };
  enter(object);
  enter(object);
  leave(object);
  // Enters nest: two enters and one exit leave a count of 1, and the final exit removes the
  // record.
  EXPECT_EQ(core->monitors().count(object), 1u);
  leave(object);
  EXPECT_EQ(core->monitors().count(object), 0u);
  EXPECT_TRUE(reportTexts().empty());

  struct Case {
    std::function<Call()> call;
    const char* report;
  };
  // Both services refuse null with the same report text; exiting an object that has no record is
  // refused on its own; none of these cases changes the count.
  const Case cases[] = {
      {[&] { return enter(nullptr); }, "Tala.VM.MonitorEnter(): lock(obj) is null"},
      {[&] { return leave(nullptr); }, "Tala.VM.MonitorEnter(): lock(obj) is null"},
      {[&] { return leave(object); }, "Tala.VM.MonitorExit(): lock(obj) is not entered"},
  };
  for (const Case& c : cases) {
    vmtest::events().clear();
    EXPECT_TRUE(c.call().stopped);
    EXPECT_EQ(reportTexts(), Strings{c.report});
  }
  EXPECT_EQ(core->monitors().count(object), 0u);

  // Records still entered go with the VM.
  enter(object);
  // A second object, so more than one record is still live when the VM goes.
  enter(pinnedObject("T.Counter"));
}

TEST_F(VmServices, DebugSleepDoesNothing) {
  // Takes no words, and it neither stops the call nor reports.
  EXPECT_FALSE(callOn("Tala.Thread.DebugSleep()", {}).stopped);
  EXPECT_TRUE(reportTexts().empty());
}

}  // namespace
