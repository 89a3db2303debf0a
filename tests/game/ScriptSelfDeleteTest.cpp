// Objects deleted by the script code their own runner is running: a character through its script
// runner or its state switch outside the updater's phases, and a "Module.Script" inside its own calls.
// The object must stay alive until the call returns (AddressSanitizer reports the runner's frame read
// after a free) and be freed then (LeakSanitizer reports it otherwise).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "NObjFixture.h"
#include "module/Script.h"
#include "nobj/Script.h"

namespace {

using Strings = std::vector<std::string>;
using talavm::VMObjectRef;

class ScriptSelfDeleteTest : public gametest::NObjTest {
protected:
  void SetUp() override {
    addBuilder();
    addCustomClasses();
    // "T.S.Exec(NObj.SChara)" logs exec1, waits a frame, logs exec2, waits, logs exec3.
    talatest::CodeBuilder exec;
    emitHit(exec, "exec1");
    exec.opBx(talavm::kOpLoadConst, 5, static_cast<std::uint16_t>(pool.u32(1))).op(talavm::kOpWait, 5);
    emitHit(exec, "exec2").op(talavm::kOpWait, 5);
    emitHit(exec, "exec3").ret();
    module.addClass("T.S").function("void Exec(NObj.SChara)", talatest::kExport, exec.code(), 6);
    addCallbackClass();
    // States: "T.Walk" logs its end, "T.Run" its start.
    auto& walk = module.addClass("T.Walk", talatest::kStruct);
    walk.field("a", "int");
    logMethod(walk, "void onEnd()", "walk.end");
    auto& run = module.addClass("T.Run", talatest::kStruct);
    run.field("b", "int");
    logMethod(run, "void onStart()", "run.start");
    build();
    hits().clear();
  }

  // Deletes the object when the script logs `tag` for the first time.
  void deleteAt(const std::string& tag, std::function<void()> remove) {
    onHit() = [this, tag, remove, done = false](talavm::VMCallContext*, const std::string& hit) mutable {
      if (done || hit != tag) return;
      done = true;
      remove();
    };
  }
};

// What the test does to the runner, and when the script deletes the runner's owner.
struct Row {
  const char* name;
  bool startFirst;  // a call is suspended before the action
  const char* when;
  void (*act)(nobj::Script&);
  Strings journal;  // hits of the action
};

const Row kRows[] = {
    {"its first slice", false, "exec1", [](nobj::Script& s) { s.start("T.S"); }, {"requested:9", "exec1:0"}},
    {"the request callback", false, "requested", [](nobj::Script& s) { s.start("T.S"); },
     {"requested:9", "exec1:0"}},
    {"the abort callback of stop", true, "aborted", [](nobj::Script& s) { s.stop(); }, {"aborted:9"}},
    {"the abort callback of a new start", true, "aborted", [](nobj::Script& s) { s.start("T.S"); },
     {"aborted:9", "requested:9", "exec1:0"}},
    {"a later slice", true, "exec2", [](nobj::Script& s) { s.update(); }, {"exec2:0"}},
};

TEST_F(ScriptSelfDeleteTest, ACharacterDeletedByItsRunnerGoesWhenTheCallReturns) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    nobj::SChara* c = chara();
    ASSERT_NE(c, nullptr);
    nobj::Script& script = *c->script();
    ASSERT_TRUE(script.setObj(VMObjectRef::make(c)));
    ASSERT_TRUE(script.setCallback(VMObjectRef::make(custom(9, "T.Cb"))));
    if (row.startFirst) script.start("T.S");
    hits().clear();
    deleteAt(row.when, [this, c] { destroy(c); });
    row.act(script);
    onHit() = nullptr;
    EXPECT_EQ(hits(), row.journal);
    EXPECT_TRUE(charas.empty());
  }
  EXPECT_TRUE(reportTexts().empty()) << reportTexts()[0];
}

TEST_F(ScriptSelfDeleteTest, AModuleScriptDeletedByItsOwnCallGoesWhenTheCallReturns) {
  nobj::SChara* target = chara();
  ASSERT_NE(target, nullptr);
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    talavm::VMRunner caller(core.get(), 16);
    talavm::VMCallContext context(&caller);
    module::Script* m = module::Script::New(&context);
    nobj::Script& script = m->script();
    ASSERT_TRUE(script.setObj(VMObjectRef::make(target)));
    ASSERT_TRUE(script.setCallback(VMObjectRef::make(custom(9, "T.Cb"))));
    if (row.startFirst) script.start("T.S");
    hits().clear();
    deleteAt(row.when, [m] { module::Script::Delete(m); });
    row.act(script);
    onHit() = nullptr;
    EXPECT_EQ(hits(), row.journal);
  }
  EXPECT_TRUE(reportTexts().empty()) << reportTexts()[0];
}

// A switch from "T.Walk" to "T.Run" called on a character from outside its phases, as a script calls
// "NObj.StateChanger.changeStateIfPossible()", and the state code that deletes the character. The new
// state's start collects: a state machine given back with the character is then finalized under the
// running switch. The switch may run inside a slice of the character's own script, or run one.
enum class Nesting { kNone, kSwitchInItsScript, kItsScriptInTheSwitch };

struct SwitchRow {
  const char* name;
  const char* when;
  Nesting nesting;
  Strings journal;
};

const SwitchRow kSwitchRows[] = {
    {"the old state's end", "walk.end", Nesting::kNone, {"walk.end:0", "changed:9", "run.start:0"}},
    {"the state callback", "changed", Nesting::kNone, {"walk.end:0", "changed:9", "run.start:0"}},
    {"the new state's start", "run.start", Nesting::kNone, {"walk.end:0", "changed:9", "run.start:0"}},
    {"a switch inside its script's slice", "walk.end", Nesting::kSwitchInItsScript,
     {"exec1:0", "walk.end:0", "changed:9", "run.start:0"}},
    {"its script's slice inside the switch", "walk.end", Nesting::kItsScriptInTheSwitch,
     {"walk.end:0", "changed:9", "run.start:0", "exec1:0"}},
};

TEST_F(ScriptSelfDeleteTest, ACharacterDeletedByItsStateSwitchGoesWhenTheSwitchReturns) {
  constexpr const char* kSwitch = "NObj.StateChanger.changeStateIfPossible()";
  constexpr const char* kSetNext = "NObj.StateChanger.setNextState(string,register)";
  for (const SwitchRow& row : kSwitchRows) {
    SCOPED_TRACE(row.name);
    nobj::SChara* c = chara();
    ASSERT_NE(c, nullptr);
    const void* machine = c->stateChanger()->object().get();
    const std::uint64_t changer = word(c->stateChanger());
    std::int32_t data[2] = {};
    callOn(kSetNext, {changer, word("T.Walk"), word(data)});
    callOn(kSwitch, {changer});
    callOn("NObj.StateChanger.setCallback(object)", {changer, word(custom(9))});
    callOn(kSetNext, {changer, word("T.Run"), word(data)});
    ASSERT_TRUE(c->script()->setObj(VMObjectRef::make(c)));
    hits().clear();
    onHit() = [&, c, done = false](talavm::VMCallContext*, const std::string& tag) mutable {
      if (tag == "exec1" && row.nesting == Nesting::kSwitchInItsScript) callOn(kSwitch, {changer});
      if (tag == row.when && !done) {
        done = true;
        destroy(c);
      }
      if (tag != "run.start") return;
      if (row.nesting == Nesting::kItsScriptInTheSwitch) c->script()->start("T.S");
      core->collector()->collect();
    };
    if (row.nesting == Nesting::kSwitchInItsScript) {
      c->script()->start("T.S");
    } else {
      callOn(kSwitch, {changer});
    }
    onHit() = nullptr;
    EXPECT_EQ(hits(), row.journal);
    core->collector()->collect();
    EXPECT_FALSE(isLive(machine)) << "the character is gone, and its state machine with it";
  }
  EXPECT_TRUE(reportTexts().empty()) << reportTexts()[0];
}

// Starting the runner again from inside its own slice is a script error: the VM reports that the
// runner is executing, and the character still goes after its call.
TEST_F(ScriptSelfDeleteTest, RestartingTheExecutingRunnerIsReported) {
  nobj::SChara* c = chara();
  ASSERT_NE(c, nullptr);
  nobj::Script& script = *c->script();
  ASSERT_TRUE(script.setObj(VMObjectRef::make(c)));
  onHit() = [&](talavm::VMCallContext*, const std::string& hit) {
    if (hit != "exec1" || hits().size() > 1) return;
    script.start("T.S");
    destroy(c);
  };
  script.start("T.S");
  onHit() = nullptr;
  ASSERT_FALSE(reportTexts().empty());
  EXPECT_EQ(reportTexts().back(), "You cannot run executing runner!");
  EXPECT_TRUE(charas.empty());
}

}  // namespace
