// Class initialisers at link: every "__Init()" of the new modules before any "__this()", each once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArchiveVmFixture.h"
#include "support/archive/CodeBuilder.h"
#include "talavm/ReportError.h"
#include "talavm/VMCallContext.h"
#include "talavm/VMRunner.h"

namespace {

using talatest::CodeBuilder;
using namespace talavm;

// Checks that linking runs each class's "__Init()" before any "__this()", in definition order
// across all the modules loaded since the last link, and that a later link runs only what is new.
// The native "N.Log" callback and the script bodies share the function-static vector returned
// here: each body passes its id to N.Log, which appends it. The fixture constructor empties the
// vector and registers N.Log, and addClass builds the logging bodies. Each test loads modules,
// links, and compares the recorded ids.
std::vector<int>& calls() {
  static std::vector<int> list;
  return list;
}

class InterpClassInit : public vmtest::ArchiveVmTest {
 protected:
  InterpClassInit() {
    // The vector is static and outlives each fixture, so it must be emptied before every test.
    calls().clear();
    core->registerFunction("N.Log", "void log(int)", [](VMCallContext* c) {
      calls().push_back(c->argInt(0));
      // A negative id makes the native report a message error through the call's context; the
      // failure test relies on this to stop the link.
      if (c->argInt(0) < 0) reportError(kMessageError, "initialiser failed", c->messageContext());
    });
  }

  // A class whose "__Init()" logs id and whose "__this()" logs id + 100.
  static void addClass(talatest::ModuleDef& module, const std::string& name, int id) {
    // Both bodies add a pooled int constant to pooled zero into R0, then call the imported native
    // with R0. For id 2, "__Init()" logs 2 and "__this()" logs 102; each function has a frame of
    // one register.
    talatest::ConstantPool pool(module.constants);
    const auto log = static_cast<uint16_t>(module.importFunction("N.Log", "void log(int)"));
    auto body = [&](int value) {
      CodeBuilder code;
      code.op(kOpAddInt, 0, pool.kInt(value), pool.kInt(0)).opBx(kOpCallNative, 0, log).ret();
      return code.code();
    };
    module.addClass(name)
        .function("void __Init()", talatest::kExport, body(id), 1)
        .function("void __this()", talatest::kExport, body(id + 100), 1);
  }
};

TEST_F(InterpClassInit, EveryInitBeforeAnyThisAndEachOnce) {
  talatest::ModuleDef first;
  addClass(first, "T.A", 1);
  addClass(first, "T.B", 2);
  talatest::ModuleDef second;
  addClass(second, "T.C", 3);
  second.addClass("T.Plain");  // no initialisers at all
  loadModules({first, second});
  ASSERT_TRUE(core->link(nullptr));
  // T.Plain has no initialisers and adds nothing; the first three ids appear before any id above
  // 100.
  EXPECT_EQ(calls(), (std::vector<int>{1, 2, 3, 101, 102, 103}));

  // A later load links only the new module.
  calls().clear();
  talatest::ModuleDef third;
  addClass(third, "T.D", 4);
  loadModules({third});
  ASSERT_TRUE(core->link(nullptr));
  EXPECT_EQ(calls(), (std::vector<int>{4, 104}));
  calls().clear();
  // Linking again with nothing newly loaded runs no initialiser and reports nothing.
  ASSERT_TRUE(core->link(nullptr));
  EXPECT_TRUE(calls().empty());
  EXPECT_TRUE(reportTexts().empty());
}

TEST_F(InterpClassInit, AnInitialiserThatStopsTheLinkRunnerFailsTheLink) {
  talatest::ModuleDef module;
  addClass(module, "T.A", 1);
  addClass(module, "T.Bad", -5);
  addClass(module, "T.C", 3);
  loadModules({module});
  EXPECT_FALSE(core->link(nullptr));
  // T.A logs 1, then T.Bad logs -5 and reports. T.C's "__Init()" and every "__this()" are then
  // skipped, and the core stays halted.
  EXPECT_EQ(calls(), (std::vector<int>{1, -5})) << "no __this() ran";
  EXPECT_TRUE(core->isHalted());
  EXPECT_EQ(reportTexts(), std::vector<std::string>{"initialiser failed"});
}

}  // namespace
