// A character's phases: the custom object's hooks, the script slice and the state machine in the
// update, the builder of the state machine, and the custom object held while set.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "NObjFixture.h"
#include "talavm/StateChangerClass.h"
#include "talavm/VMGcHeap.h"

namespace {

using nobj::SChara;
using Strings = std::vector<std::string>;

class CharaHookTest : public gametest::NObjTest {
protected:
  void SetUp() override {
    addBuilder();
    addCustomClasses();
    // "T.Waiter.onProcBegin()" logs "a", waits a frame, logs "b".
    auto& waiter = module.addClass("T.Waiter");
    waiter.field("id", "int");
    talatest::CodeBuilder wait;
    emitHit(wait, "a");
    wait.opBx(talavm::kOpLoadConst, 5, static_cast<std::uint16_t>(pool.u32(1))).op(talavm::kOpWait, 5);
    emitHit(wait, "b").ret();
    waiter.function("void onProcBegin()", talatest::kExport, wait.code(), 6);
    // States: "T.Walk" logs its start, its proc and its end; "T.Run" its start.
    auto& walk = module.addClass("T.Walk", talatest::kStruct);
    walk.field("a", "int");
    logMethod(walk, "void onStart()", "walk.start");
    logMethod(walk, "void procUpdate()", "walk.proc");
    logMethod(walk, "void onEnd()", "walk.end");
    auto& run = module.addClass("T.Run", talatest::kStruct);
    run.field("b", "int");
    logMethod(run, "void onStart()", "run.start");
    // "T.Slice.Exec(NObj.SChara)", the character's own script: logs "slice1", waits a frame, logs "slice2".
    talatest::CodeBuilder slice;
    emitHit(slice, "slice1");
    slice.opBx(talavm::kOpLoadConst, 5, static_cast<std::uint16_t>(pool.u32(1))).op(talavm::kOpWait, 5);
    emitHit(slice, "slice2").ret();
    module.addClass("T.Slice").function("void Exec(NObj.SChara)", talatest::kExport, slice.code(), 6);
    build();
    hits().clear();
  }

  void allPhases(SChara* c) {
    c->procBegin();
    c->procUpdate();
    c->procEnd();
    c->pause(true);
    c->pause(false);
  }
};

TEST_F(CharaHookTest, HooksOfTheCustomClass) {
  SChara* full = chara(1);
  allPhases(full);
  EXPECT_EQ(hits(), (Strings{"begin:1", "update:1", "end:1", "pause:1", "paused:1", "pause:1", "paused:0"}))
      << "onStateChanged() is never called";

  // A class with only onProcUpdate(): the other phases call nothing and report nothing.
  hits().clear();
  SChara* other = chara(7, kOther);
  allPhases(other);
  EXPECT_EQ(hits(), Strings{"other:7"});

  // A new custom object of another class replaces every hook.
  hits().clear();
  full->setCustom(talavm::VMObjectRef::make(custom(8, kOther)));
  allPhases(full);
  EXPECT_EQ(hits(), Strings{"other:8"});
  EXPECT_EQ(full->customHandler()->hook(nobj::CustomHandler::kOnProcBegin).isValid(), false);

  // Null clears the object and its hooks; a character without one still runs.
  hits().clear();
  EXPECT_TRUE(full->setCustom({}));
  EXPECT_FALSE(full->custom().isValid());
  allPhases(full);
  EXPECT_TRUE(hits().empty());
  EXPECT_TRUE(reportTexts().empty());
}

TEST_F(CharaHookTest, AWaitingHookIsCutOffByTheNextCall) {
  SChara* c = chara(1, "T.Waiter");
  c->procBegin();
  c->procBegin();
  c->procUpdate();  // no hook of its own: the suspended begin hook stays suspended
  c->procBegin();
  EXPECT_EQ(hits(), (Strings{"a:0", "a:0", "a:0"}));
  EXPECT_TRUE(reportTexts().empty());
}

TEST_F(CharaHookTest, AStateChangeAskedForInProcUpdateTakesEffectInTheSameFrame) {
  SChara* c = chara(1);
  talavm::StateChangerClass* machine = c->stateChanger()->machine();
  ASSERT_NE(machine, nullptr);
  EXPECT_EQ(machine->procCount(), 1u);
  EXPECT_STREQ(machine->procEntry(0).name, "procUpdate");
  talavm::VMRunner caller(core.get(), 16);
  talavm::VMCallContext context(&caller);
  std::int32_t walk[2] = {0, 0};
  std::int32_t run[2] = {0, 0};
  machine->setNextState("T.Walk", walk, &context);
  onHit() = [&](talavm::VMCallContext* at, const std::string& tag) {
    if (tag == "walk.proc") machine->setNextState("T.Run", run, at);
  };
  c->procUpdate();
  EXPECT_EQ(hits(), (Strings{"walk.start:0", "walk.proc:0", "walk.end:0", "run.start:0", "update:1"}));
  EXPECT_STREQ(c->stateChanger()->currentStateName(), "T.Run");
  EXPECT_FALSE(c->stateChanger()->hasNextState());
  EXPECT_TRUE(reportTexts().empty()) << reportTexts()[0];
}

// The update phase runs the character's script slice, then its state, then the hook.
TEST_F(CharaHookTest, TheUpdateRunsTheScriptSliceBeforeTheStateAndTheHook) {
  SChara* c = chara(1);
  talavm::VMRunner caller(core.get(), 16);
  talavm::VMCallContext context(&caller);
  std::int32_t walk[2] = {0, 0};
  c->stateChanger()->machine()->setNextState("T.Walk", walk, &context);
  ASSERT_TRUE(c->script()->setObj(talavm::VMObjectRef::make(c)));
  c->script()->start("T.Slice");
  EXPECT_EQ(hits(), Strings{"slice1:0"});
  hits().clear();
  c->procUpdate();
  EXPECT_EQ(hits(), (Strings{"slice2:0", "walk.start:0", "walk.proc:0", "update:1"}));
  EXPECT_TRUE(c->script()->isEnd());
  EXPECT_TRUE(reportTexts().empty()) << reportTexts()[0];
}

TEST_F(CharaHookTest, TheBuilderRunsOnceWithOnePerCharacter) {
  talavm::VMRunner caller(core.get(), 16);
  talavm::VMCallContext context(&caller);
  SChara* c = SChara::New(&context);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(hits(), Strings{"builder:1"});
  EXPECT_EQ(core->collector()->pinCount(c->stateChanger()->object().get()), 1u);
  void* machine = c->stateChanger()->object().get();
  SChara::Delete(c);
  EXPECT_EQ(core->collector()->pinCount(machine), 0u) << "unpinned at destruction";
  SChara::Delete(nullptr);
}

TEST_F(CharaHookTest, DeadFlagIsApartFromHitPoints) {
  SChara* c = chara();
  c->hitPoint()->reset(3);
  c->hitPoint()->dec(5);
  EXPECT_TRUE(c->hitPoint()->isDead());
  EXPECT_FALSE(c->isDead());
  c->dead();
  EXPECT_TRUE(c->isDead());
  const SChara* k = c;
  EXPECT_EQ(k->hitPoint(), c->hitPoint());
  EXPECT_NE(chara()->hitPoint(), c->hitPoint());
}

// The custom object is pinned while set: a script that drops its own reference does not leave the
// hooks running on a freed object.
TEST_F(CharaHookTest, TheCustomObjectIsHeldWhileSet) {
  SChara* c = chara();
  talavm::VMObjectType* type = core->findTypeByName(kCustom);
  void* object = core->gcAlloc(static_cast<std::uint64_t>(type->size), type, {});
  *static_cast<std::int32_t*>(object) = 4;
  ASSERT_TRUE(c->setCustom(talavm::VMObjectRef::make(object)));
  core->collector()->collect();
  ASSERT_TRUE(isLive(object));
  c->procUpdate();
  EXPECT_EQ(hits(), Strings{"update:4"});

  // A value that is no script object is refused and changes nothing.
  std::int32_t local = 5;
  EXPECT_FALSE(c->setCustom(talavm::VMObjectRef::make(&local)));
  EXPECT_EQ(c->custom().get(), object);

  c->setCustom({});
  core->collector()->collect();
  EXPECT_FALSE(isLive(object));
}

class CharaBuilderTest : public gametest::NObjTest {};

TEST_F(CharaBuilderTest, NoStateMachineMeansNoCharacter) {
  struct Row {
    const char* name;
    bool builder;
    bool answer;
    Strings reports;
  };
  const Row rows[] = {
      {"builder missing", false, false,
       {"Not find function 'NObj.TalaObjectBuilder.CreateStateChangerClass(int)'"}},
      {"builder answers null", true, false, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    runner.reset();
    resetVm();
    registerNamespaces();
    core->registerFunction("N.Log", kHit, &hit);
    module = {};
    module.addClass(kClass);
    if (row.builder) addBuilder(row.answer);
    build();
    vmtest::events().clear();
    talavm::VMRunner caller(core.get(), 16);
    talavm::VMCallContext context(&caller);
    EXPECT_EQ(SChara::New(&context), nullptr);
    EXPECT_EQ(reportTexts(), row.reports);
  }
}

}  // namespace
