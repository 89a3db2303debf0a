// The per-object script runner: one long call on a target over frames, its callbacks, and what it
// accepts as a target.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "NObjFixture.h"
#include "nobj/Script.h"
#include "talavm/VMGcHeap.h"

namespace {

using nobj::Script;
using Strings = std::vector<std::string>;
using talavm::VMObjectRef;

// 70 characters.
const std::string kLongClass = "T.AVeryLongClassNameThatGoesOnAndOnPastTheSixtyThreeCharacterLimit_XYZ";

class ScriptRunnerTest : public gametest::NObjTest {
protected:
  void SetUp() override {
    ASSERT_EQ(kLongClass.size(), 70u);
    addBuilder();
    addCustomClasses();
    module.addClass(kLongClass).field("id", "int");
    // "T.S.Exec(<target>)" logs exec1, waits a frame, logs exec2, waits, logs exec3; "T.S.Run(T.Custom)"
    // logs run.
    auto& s = module.addClass("T.S");
    for (const std::string& target : {std::string(kCustom), std::string("NObj.SChara")}) {
      talatest::CodeBuilder exec;
      emitHit(exec, "exec1");
      exec.opBx(talavm::kOpLoadConst, 5, static_cast<std::uint16_t>(pool.u32(1))).op(talavm::kOpWait, 5);
      emitHit(exec, "exec2").op(talavm::kOpWait, 5);
      emitHit(exec, "exec3").ret();
      s.function("void Exec(" + target + ")", talatest::kExport, exec.code(), 6);
    }
    logMethod(s, "void Run(T.Custom)", "run");
    addCallbackClass();
    build();
    hits().clear();
    script = std::make_unique<Script>(core.get());
  }
  void TearDown() override { script.reset(); }

  VMObjectRef object(std::int32_t id, const char* className) { return VMObjectRef::make(custom(id, className)); }

  std::unique_ptr<Script> script;
};

TEST_F(ScriptRunnerTest, ACallRunsOneSlicePerUpdateWithItsCallbacks) {
  ASSERT_TRUE(script->setObj(object(1, kCustom)));
  ASSERT_TRUE(script->setCallback(object(9, "T.Cb")));
  EXPECT_TRUE(script->isEnd()) << "nothing started";
  script->clear();
  EXPECT_TRUE(hits().empty()) << "clear on a fresh runner calls nothing";

  script->start("T.S");
  EXPECT_EQ(hits(), (Strings{"requested:9", "exec1:0"}));
  EXPECT_FALSE(script->isEnd());
  script->update();
  EXPECT_FALSE(script->isEnd());
  script->update();
  EXPECT_TRUE(script->isEnd());
  EXPECT_EQ(hits(), (Strings{"requested:9", "exec1:0", "exec2:0", "exec3:0"}));

  // Started again after the end: no abort. Started while suspended: abort, request, first slice.
  hits().clear();
  script->start("T.S");
  script->start("T.S", "Run");
  EXPECT_EQ(hits(), (Strings{"requested:9", "exec1:0", "aborted:9", "requested:9", "run:0"}));
  EXPECT_TRUE(script->isEnd());

  // stop() of a finished call: no abort.
  hits().clear();
  script->stop();
  EXPECT_TRUE(hits().empty());
  EXPECT_TRUE(reportTexts().empty()) << reportTexts()[0];
}

TEST_F(ScriptRunnerTest, TargetsAndTheirClassNames) {
  // Without a target nothing starts.
  script->start("T.S");
  EXPECT_TRUE(hits().empty());
  EXPECT_TRUE(script->isEnd());

  // The class name is kept to 63 characters.
  ASSERT_TRUE(script->setObj(object(2, kLongClass.c_str())));
  EXPECT_EQ(std::string(script->targetClassName()), kLongClass.substr(0, 63));

  // A character is a native without a collector header: its class is the one noted by "New".
  nobj::SChara* c = chara();
  ASSERT_TRUE(script->setObj(VMObjectRef::make(c)));
  EXPECT_STREQ(script->targetClassName(), "NObj.SChara");
  script->start("T.S");
  EXPECT_EQ(hits(), Strings{"exec1:0"});

  // Anything else is refused and the target stays.
  std::int32_t local = 0;
  EXPECT_FALSE(script->setObj(VMObjectRef::make(&local)));
  EXPECT_EQ(script->target().get(), c);
  EXPECT_FALSE(script->setCallback(VMObjectRef::make(&local)));

  // Null clears.
  EXPECT_TRUE(script->setObj({}));
  EXPECT_FALSE(script->target().isValid());
  EXPECT_STREQ(script->targetClassName(), "");
  EXPECT_TRUE(reportTexts().empty()) << reportTexts()[0];
}

TEST_F(ScriptRunnerTest, AMissingFunctionIsReported) {
  ASSERT_TRUE(script->setObj(object(1, kCustom)));
  script->start("T.Nothing");
  EXPECT_EQ(reportTexts(), Strings{"Not find function 'T.Nothing.Exec(T.Custom)'"});
  EXPECT_TRUE(script->isEnd());
}

// Target and callback object are pinned while held: a dropped reference does not free them under a
// suspended call.
TEST_F(ScriptRunnerTest, HeldObjectsSurviveCollections) {
  talavm::VMObjectType* custom = core->findTypeByName(kCustom);
  talavm::VMObjectType* cb = core->findTypeByName("T.Cb");
  void* target = core->gcAlloc(static_cast<std::uint64_t>(custom->size), custom, {});
  void* callback = core->gcAlloc(static_cast<std::uint64_t>(cb->size), cb, {});
  *static_cast<std::int32_t*>(callback) = 3;
  ASSERT_TRUE(script->setObj(VMObjectRef::make(target)));
  ASSERT_TRUE(script->setCallback(VMObjectRef::make(callback)));
  core->collector()->collect();
  ASSERT_TRUE(isLive(target));
  ASSERT_TRUE(isLive(callback));
  script->start("T.S");
  script->start("T.S");
  EXPECT_EQ(hits(), (Strings{"requested:3", "exec1:0", "aborted:3", "requested:3", "exec1:0"}));

  script->setObj({});
  script->setCallback({});
  script->stop();
  core->collector()->collect();
  EXPECT_FALSE(isLive(target));
  EXPECT_FALSE(isLive(callback));
}

}  // namespace
