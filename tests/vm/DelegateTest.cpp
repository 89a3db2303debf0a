// "Tala.Delegate" driven by script code: binding script and native methods by name, calling them on
// the delegate's own runner, the reports of a failed binding, and what the collector does with a
// delegate, its bound object and its runner.
#include <gtest/gtest.h>

#include <string>

#include "LibraryScriptFixture.h"
#include "talavm/Delegate.h"
#include "talavm/VMInvoke.h"

namespace {

using talatest::CodeBuilder;
using namespace talavm;

// A native class whose two methods are registered below, so a delegate can bind to them by name.
struct Bell {
  void ring() { ++rings; }
  bool ringTwice() {
    rings += 2;
    return true;
  }
  int rings;
};

class DelegateTest : public vmtest::LibraryScriptTest {
 protected:
  void SetUp() override {
    core->registerClass("N.Bell", sizeof(Bell), 0);
    core->registerMethod("N.Bell", "void ring()", [](VMCallContext* c) { invokeMethod(&Bell::ring, c); });
    core->registerMethod("N.Bell", "bool ringTwice()",
                         [](VMCallContext* c) { invokeMethod(&Bell::ringTwice, c); });

    // T.Target: onEnd() counts 1, isDone() counts 10 and answers true, never() answers false.
    const auto hits = static_cast<uint8_t>(module.importName("T.Target.hits"));
    auto adds = [&](int n) {
      CodeBuilder code;
      code.op(kOpLoad32Member, 1, 0, hits).op(kOpAddInt, 1, 1, pool.kInt(n)).op(kOpStore32Member, 0, 1, hits);
      return code;
    };
    CodeBuilder isDone;
    // With a result, register 0 is the result slot, so the object arrives in register 1 and the
    // method needs 3 registers.
    isDone.op(kOpLoad32Member, 2, 1, hits)
        .op(kOpAddInt, 2, 2, pool.kInt(10))
        .op(kOpStore32Member, 1, 2, hits)
        .op(kOpLoadTrue, 0)
        .ret();
    CodeBuilder never;
    // Writing null into the result slot makes the bool false.
    never.op(kOpLoadNull, 0).ret();
    CodeBuilder linger;
    // Puts 100 in register 1 and waits on it, suspending the runner while its frame still holds
    // the object in register 0.
    linger.op(kOpAddInt, 1, pool.kInt(100), pool.kInt(0)).op(kOpWait, 1).ret();
    module.addClass("T.Target")
        .field("hits", "int")
        .function("void onEnd()", talatest::kExport, adds(1).ret().code(), 2)
        .function("bool isDone()", kResult, isDone.code(), 3)
        .function("bool never()", kResult, never.code(), 2)
        .function("void linger()", talatest::kExport, linger.code(), 2);
    // T.Sub derives from T.Target and overrides onEnd() only (it counts 100).
    module.addClass("T.Sub")
        .base(module.importName("T.Target"))
        .function("void onEnd()", talatest::kExport, adds(100).ret().code(), 2);

    newTarget = newOf("T.Target");
    newSub = newOf("T.Sub");
    newBell = newOf("N.Bell");
    // Forwards to the library methods; in each list a none() entry leaves the result slot to the
    // callee and param(i) passes the wrapper's own arguments.
    newDelegate = forward("object newDelegate()", true, kDelegate, "void this()", {newObject(kDelegate)});
    set = forward("void set(object,string,object)", false, kDelegate, "void set(string,object)",
                  {param(0), param(1), param(2)});
    callVoid = forward("void call(object)", false, kDelegate, "void call()", {param(0)});
    callBool = forward("bool callb(object)", true, kDelegate, "bool callb()", {none(), param(0)});
    isValid = forward("bool isValid(object)", true, kDelegate, "bool isValid()const", {none(), param(0)});
    build();
  }

  // The counter gives each creator a function name of its own.
  std::string newOf(const std::string& type) {
    CodeBuilder code;
    code.opBx(kOpNew, 0, static_cast<uint16_t>(module.importName(type))).ret();
    return define("object new" + std::to_string(news++) + "()", code, 1);
  }
  void* make(const std::string& creator) { return callObject(creator); }
  void bind(void* delegate, const std::string& name, void* object) {
    call(set, {ref(delegate), ref(name), ref(object)});
  }
  // Bools come back in the low bit of the returned word.
  bool valid(void* delegate) { return (call(isValid, {ref(delegate)}) & 1) != 0; }
  // hits is T.Target's only field, so it is the first 4 bytes of the object.
  int32_t hitsOf(void* target) { return *static_cast<int32_t*>(target); }
  // A report stops the runner for good: the next call needs a new one.
  void freshRunner() { runner = std::make_unique<VMRunner>(core.get(), 64); }

  static constexpr const char* kDelegate = "Tala.Delegate";
  static constexpr uint8_t kResult = talatest::kExport | talatest::kHasResult;
  int news = 0;
  std::string newTarget, newSub, newBell, newDelegate, set, callVoid, callBool, isValid;
};

TEST_F(DelegateTest, BindsAndCallsScriptMethodsOnItsOwnRunner) {
  void* target = make(newTarget);
  void* d = make(newDelegate);
  auto* delegate = static_cast<Delegate*>(d);
  ASSERT_NE(delegate->runner(), nullptr);
  EXPECT_EQ(delegate->runner()->owner().get(), d) << "the delegate owns its runner";
  EXPECT_EQ(delegate->runner()->registerCount(), 64u);
  EXPECT_FALSE(valid(d));

  bind(d, "onEnd()", target);
  EXPECT_TRUE(valid(d));
  call(callVoid, {ref(d)});
  call(callVoid, {ref(d)});
  EXPECT_EQ(hitsOf(target), 2);

  bind(d, "isDone()", target);
  EXPECT_EQ(call(callBool, {ref(d)}) & 0xFF, 1u);
  EXPECT_EQ(hitsOf(target), 12);
  call(callVoid, {ref(d)});
  // isDone runs again through call and adds 10: 12 + 10 = 22.
  EXPECT_EQ(hitsOf(target), 22) << "call runs the method and ignores its result";

  bind(d, "never()", target);
  EXPECT_EQ(call(callBool, {ref(d)}) & 0xFF, 0u);
  // The streamed text is only evaluated when the check fails, that is when there is a report to
  // show.
  EXPECT_TRUE(reportTexts().empty()) << reportTexts().front();
  EXPECT_FALSE(runner->isStopped());
}

TEST_F(DelegateTest, BindsNativeMethodsOfNativeClasses) {
  void* bell = make(newBell);
  void* d = make(newDelegate);
  bind(d, "ring()", bell);
  call(callVoid, {ref(d)});
  EXPECT_EQ(static_cast<Bell*>(bell)->rings, 1);
  bind(d, "ringTwice()", bell);
  EXPECT_EQ(call(callBool, {ref(d)}) & 0xFF, 1u);
  EXPECT_EQ(static_cast<Bell*>(bell)->rings, 3);
}

TEST_F(DelegateTest, TheFullNameIsTheObjectsOwnClass) {
  void* sub = make(newSub);
  void* d = make(newDelegate);
  bind(d, "onEnd()", sub);
  call(callVoid, {ref(d)});
  EXPECT_EQ(hitsOf(sub), 100) << "T.Sub's own onEnd()";

  // isDone is defined only on T.Target, and the lookup under T.Sub does not reach the base.
  bind(d, "isDone()", sub);
  EXPECT_EQ(reportTexts(),
            std::vector<std::string>{"Tala.Delegate.set(): Don't exist [entryPoint T.Sub.isDone()]"})
      << "a method of the base is looked up under the derived class's name";
}

TEST_F(DelegateTest, AFailedBindingIsReportedAndLeavesNothingToCall) {
  void* target = make(newTarget);
  void* d = make(newDelegate);

  // Binding a null object reports and leaves the delegate invalid.
  bind(d, "onEnd()", nullptr);
  EXPECT_EQ(reportTexts(), std::vector<std::string>{"Tala.Delegate: Instance is not valid (null?)"});
  EXPECT_TRUE(runner->isStopped()) << "a level-1 report stops the calling runner";
  freshRunner();
  EXPECT_FALSE(valid(d));

  vmtest::events().clear();
  bind(d, "missing(int)", target);
  EXPECT_EQ(reportTexts(),
            std::vector<std::string>{"Tala.Delegate.set(): Don't exist [entryPoint T.Target.missing(int)]"});
  freshRunner();
  // The target is bound although the lookup failed, so both calls run nothing and callb answers
  // false.
  EXPECT_TRUE(valid(d)) << "the object is bound although the method is not";
  call(callVoid, {ref(d)});
  EXPECT_EQ(call(callBool, {ref(d)}) & 0xFF, 0u);
  EXPECT_EQ(hitsOf(target), 0) << "nothing ran";
  EXPECT_FALSE(runner->isStopped());
}

TEST_F(DelegateTest, TheRunnerKeepsObjectsOnlyWhileTheDelegateIsReachable) {
  void* target = make(newTarget);
  void* other = make(newTarget);
  void* d = make(newDelegate);
  bind(d, "linger()", target);
  // Suspends inside the delegate's runner, so the frame keeps target while the delegate is rebound
  // to other.
  call(callVoid, {ref(d)});  // suspended: the delegate's runner holds `target` in its frame
  bind(d, "onEnd()", other);
  const uint32_t runners = runnerCount();

  // While d is disabled it survives collection, and both its payload and its runner's registers
  // keep objects alive. Once re-enabled and unreachable, it is collected together with both
  // objects and its runner.
  core->disableObject(d);
  forgetRegisters();
  collect();
  EXPECT_TRUE(isLive(other)) << "bound in the delegate's payload";
  EXPECT_TRUE(isLive(target)) << "held by the registers of a reachable delegate's runner";

  core->enableObject(d);
  collect();
  EXPECT_FALSE(isLive(d));
  EXPECT_FALSE(isLive(other));
  EXPECT_FALSE(isLive(target)) << "an unreachable delegate's runner is no root";
  EXPECT_EQ(runnerCount(), runners - 1) << "the finalizer destroyed the delegate's runner";
}

}  // namespace
