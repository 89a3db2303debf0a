#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptVmFixture.h"
#include "talavm/VMCodeVerifier.h"
#include "talavm/VMFunction.h"
#include "talavm/VMModule.h"
#include "talavm/VMObjectType.h"

namespace {

using talatest::CodeBuilder;
using talatest::instruction;
using talatest::instructionBx;
using namespace talavm;

constexpr uint8_t kRegisters = 4;

uint32_t jumpWord(VMOpcode op, uint8_t a, int16_t distance) {
  return instructionBx(op, a, static_cast<uint16_t>(distance));
}

// Archives whose modules mix sound functions with one function of bad code: link refuses the bad one
// with a report naming it and why, and links and runs the rest.
class VMCodeVerifierTest : public vmtest::ScriptVmTest {
 protected:
  VMFunction* function(const char* declaration) {
    const VMObjectType* script = type(kClass);
    for (uint32_t i = 0; i < script->functionCount; ++i) {
      if (std::string(script->functions[i]->name) == declaration) return script->functions[i];
    }
    return nullptr;
  }

  // "int good()" answers 42; "int bad()" runs `bad`.
  void buildWith(const CodeBuilder& bad) {
    define("int good()", CodeBuilder().opBx(kOpLoadConst, 0, pool.u32(42)).ret(), kRegisters);
    define("int bad()", bad, kRegisters);
    build();
  }
};

struct BadCase {
  const char* name;
  std::vector<uint32_t> code;
  const char* why;
};

TEST_F(VMCodeVerifierTest, EachKindOfBadCodeIsRefusedWhileTheRestLinksAndRuns) {
  const std::vector<BadCase> cases = {
      {"jump forward out of the image", {jumpWord(kOpJump, 0, INT16_MAX)}, "jump out of the module image"},
      {"jump backward out of the image", {jumpWord(kOpJump, 0, INT16_MIN)}, "jump out of the module image"},
      {"conditional jump out of the image",
       {instruction(kOpLoadTrue, 0), jumpWord(kOpJumpIf, 0, INT16_MAX), instruction(kOpReturn)},
       "jump out of the module image"},
      {"constant beyond the pool",
       {instructionBx(kOpLoadConst, 0, 0xFFFF), instruction(kOpReturn)},
       "constant beyond the constant pool"},
      {"header flags constant beyond the pool",
       {instructionBx(kOpSetHeaderFlags, 0, 0xFFF0), instruction(kOpReturn)},
       "constant beyond the constant pool"},
      {"text address beyond the pool",
       {instructionBx(kOpLoadConstAddress, 0, 0xFFFF), instruction(kOpReturn)},
       "constant beyond the constant pool"},
      {"import slot Bx beyond the list",
       {instructionBx(kOpLoadFunction, 0, 1), instruction(kOpReturn)},
       "import slot beyond the import list"},
      {"import slot C beyond the list",
       {instruction(kOpLoad32Member, 0, 1, 1), instruction(kOpReturn)},
       "import slot beyond the import list"},
      {"call through a missing slot",
       {instructionBx(kOpCall, 1, 7), instruction(kOpReturn)},
       "import slot beyond the import list"},
      {"enum name of a missing import",
       {instructionBx(kOpEnumName, 0, 3), instruction(kOpReturn)},
       "import beyond the import list"},
      {"register A beyond the count",
       {instruction(kOpLoadNull, kRegisters), instruction(kOpReturn)},
       "register beyond the register count"},
      {"register B beyond the count",
       {instruction(kOpMove, 0, 127), instruction(kOpReturn)},
       "register beyond the register count"},
      {"RK register beyond the count",
       {instruction(kOpAddInt, 0, 1, kRegisters), instruction(kOpReturn)},
       "register beyond the register count"},
      {"pair reaching past the count",
       {instruction(kOpMovePair, kRegisters - 1, 0, 1), instruction(kOpReturn)},
       "register beyond the register count"},
      {"virtual call object past the count",
       {instruction(kOpCallVirtual, kRegisters - 1, 0, 1), instruction(kOpReturn)},
       "register beyond the register count"},
      {"op 78 in compiled code",
       {instruction(kOpCallEntry, 0), instruction(kOpReturn)},
       "op 78 (the runner's own entry) in compiled code"},
      {"bad code reached only by a branch",
       {instruction(kOpLoadNull, 0), jumpWord(kOpJumpIfNot, 0, 2), instruction(kOpReturn),
        instruction(kOpLoadNull, 200), instruction(kOpReturn)},
       "register beyond the register count"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    runner.reset();
    resetVm();
    module = {};
    module.addClass(kClass);
    module.importName(kClass);  // one import: slot 0, a type
    CodeBuilder bad;
    for (uint32_t word : c.code) bad.raw(word);
    buildWith(bad);

    const std::vector<std::string> reports = reportTexts();
    ASSERT_EQ(reports.size(), 1u) << listing();
    EXPECT_NE(reports[0].find("Refused code of 'int bad()' in 'T.Script'"), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find(c.why), std::string::npos) << reports[0];
    EXPECT_TRUE(function("int bad()")->isRefused);
    EXPECT_FALSE(function("int good()")->isRefused);
    EXPECT_FALSE(core->isHalted());

    EXPECT_EQ(call("T.Script.good()"), 42u);
    EXPECT_FALSE(runner->isStopped());
  }
}

TEST_F(VMCodeVerifierTest, EnteringARefusedFunctionStopsTheRunnerCleanly) {
  module.importFunction(kClass, "int bad()");
  define("int callsBad()", CodeBuilder().opBx(kOpCall, 0, 0).ret(), kRegisters);
  buildWith(CodeBuilder().raw(instruction(kOpCallEntry, 0)).ret());
  ASSERT_EQ(reportTexts().size(), 1u);

  // As the entry point: the pending entry does not push a frame.
  vmtest::events().clear();
  call("T.Script.bad()");
  EXPECT_TRUE(runner->isStopped());
  EXPECT_EQ(reportTexts(),
            std::vector<std::string>{"VMRunner: 'int bad()' was refused at link and cannot run"});

  // Called from sound code: the call is not made and the run ends.
  runner = std::make_unique<VMRunner>(core.get(), 64);
  vmtest::events().clear();
  call("T.Script.callsBad()");
  EXPECT_TRUE(runner->isStopped());
  EXPECT_EQ(reportTexts(),
            std::vector<std::string>{"VMRunner: 'int bad()' was refused at link and cannot run"});

  // The rest still runs on a new runner.
  runner = std::make_unique<VMRunner>(core.get(), 64);
  EXPECT_EQ(call("T.Script.good()"), 42u);
}

TEST_F(VMCodeVerifierTest, EveryBadFunctionOfAnArchiveIsReportedOnce) {
  define("int a()", CodeBuilder().raw(instruction(kOpCallEntry)).ret(), kRegisters);
  define("int b()", CodeBuilder().raw(instruction(kOpLoadNull, 9)).ret(), kRegisters);
  buildWith(CodeBuilder().raw(jumpWord(kOpJump, 0, INT16_MIN)));
  EXPECT_EQ(reportTexts().size(), 3u);
  for (const char* name : {"int a()", "int b()", "int bad()"}) EXPECT_TRUE(function(name)->isRefused) << name;
  EXPECT_EQ(call("T.Script.good()"), 42u);
}

// Code at the edges of what is allowed links without a report and runs.
TEST_F(VMCodeVerifierTest, SoundCodeAtTheLimitsIsAccepted) {
  // A loop: backward jumps, both ways out of a branch, the last register, a call window right after
  // the last register, fillers and codes without an opcode, and bad code that nothing reaches.
  CodeBuilder loop;
  const CodeBuilder::Label top = loop.label(), done = loop.label();
  loop.op(kOpLoadNull, 0)
      .opBx(kOpLoadConst, kRegisters - 1, pool.u32(5))
      .bind(top)
      .op(kOpLtInt, 1, pool.kInt(0), kRegisters - 1)
      .jump(kOpJumpIfNot, 1, done)
      .op(kOpAddInt, 0, 0, pool.kInt(3))
      .op(kOpDecInt, kRegisters - 1)
      .raw(instruction(0))
      .raw(instruction(200, 255, 255, 255))
      .op(kOpNop60)
      .jump(kOpJump, 0, top)
      .bind(done)
      .ret()
      .raw(instruction(kOpCallEntry))
      .raw(instructionBx(kOpCall, kRegisters, 0xFFFF));
  const std::string loopName = define("int loop()", loop, kRegisters);
  // A call window right after the last register, and a pair that ends at the last register.
  module.importFunction(kClass, "int seven()");
  define("int seven()", CodeBuilder().opBx(kOpLoadConst, 0, pool.u32(8)).ret(), 1);
  const std::string windowName =
      define("int window()", CodeBuilder().opBx(kOpCall, 2, 0).op(kOpMovePair, 0, pool.kInt(7), 1).ret(), 2);
  build();
  EXPECT_TRUE(reportTexts().empty()) << reportTexts()[0] << "\n" << listing();
  EXPECT_EQ(call(loopName), 15u);
  runner = std::make_unique<VMRunner>(core.get(), 64);
  EXPECT_EQ(call(windowName), 7u);
}

// The pool ends where the image ends, so a constant is in range when all the bytes its operation reads
// lie before the image's end; the code is checked against a hand-made module over known bytes.
class VMCodeVerifierPoolTest : public vmtest::VmTest {
 protected:
  static constexpr uint32_t kPool = 16;  // the pool's first byte
  static constexpr uint32_t kCode = 32;  // the code head

  bool sound(std::vector<uint32_t> code, uint32_t tail, VMCodeFault* fault) {
    bytes.assign(kCode, 0);
    bytes.insert(bytes.end(), {0, kRegisters, 0, 0});
    for (uint32_t word : code) {
      for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(word >> (8 * i)));
    }
    bytes.resize(bytes.size() + tail);
    VMModule module(&settings.allocator());
    module.image = bytes.data();
    module.imageEnd = bytes.data() + bytes.size();
    module.constants = bytes.data() + kPool;
    module.slotCount = module.importCount = 2;
    VMFunction function(&module, "f()", 0u, bytes.data() + kCode, kFunctionExported);
    return verifyFunctionCode(&module, &function, fault);
  }

  std::vector<uint8_t> bytes;
};

TEST_F(VMCodeVerifierPoolTest, ConstantsMustLieWholeBeforeTheImageEnd) {
  // The image is 32 + 4 + 8 (two instructions) + `tail` bytes; the pool is its last 28 + tail bytes.
  struct Case {
    const char* name;
    uint32_t first;
    uint32_t tail;
    bool sound;
  };
  const uint32_t poolSize = kCode + 4 + 8 - kPool;  // without tail
  const std::vector<Case> cases = {
      {"u32 ending at the image end", instructionBx(kOpLoadConst, 0, poolSize - 4), 0, true},
      {"u32 one byte past the end", instructionBx(kOpLoadConst, 0, poolSize - 3), 0, false},
      {"text at the last byte", instructionBx(kOpLoadConstAddress, 0, poolSize - 1), 0, true},
      {"text at the image end", instructionBx(kOpLoadConstAddress, 0, poolSize), 0, false},
      {"RK word ending at the image end", instruction(kOpAddInt, 0, 0, 128 + (poolSize + 8 - 4) / 4), 8,
       true},
      {"RK word past the end", instruction(kOpAddInt, 0, 0, 128 + (poolSize + 8) / 4), 8, false},
      {"pair word needs 8 bytes", instruction(kOpMovePair, 0, 128 + (poolSize + 8 - 4) / 4, 0), 8, false},
      {"pair word ending at the end", instruction(kOpMovePair, 0, 128 + (poolSize + 8 - 8) / 4, 0), 8, true},
      {"SK text at the last word", instruction(kOpEqString, 0, 128 + (poolSize + 8 - 4) / 4, 0), 8, true},
      {"slot 1 of 2", instruction(kOpMemberAddress, 0, 0, 1), 0, true},
      {"slot 2 of 2", instruction(kOpMemberAddress, 0, 0, 2), 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VMCodeFault fault;
    EXPECT_EQ(sound({c.first, instruction(kOpReturn)}, c.tail, &fault), c.sound)
        << (fault.what ? fault.what : "");
    if (!c.sound) {
      EXPECT_EQ(fault.at, 4u);
    }
  }
}

TEST_F(VMCodeVerifierPoolTest, CodeMustNotRunPastTheImageEnd) {
  VMCodeFault fault;
  // The last instruction falls through to the end of the image.
  EXPECT_FALSE(sound({instruction(kOpLoadNull, 0)}, 0, &fault));
  EXPECT_STREQ(fault.what, "code runs past the end of the image");
  // A jump to the last whole instruction is fine; one to the position of the end is not.
  EXPECT_TRUE(
      sound({jumpWord(kOpJump, 0, 2), instruction(kOpLoadNull, 0), instruction(kOpReturn)}, 0, &fault));
  EXPECT_FALSE(sound({jumpWord(kOpJump, 0, 2), instruction(kOpReturn)}, 0, &fault));
  EXPECT_STREQ(fault.what, "jump out of the module image");
  // A code head with no instruction after it.
  EXPECT_FALSE(sound({}, 0, &fault));
  EXPECT_STREQ(fault.what, "code runs past the end of the image");
  // A tail of two bytes does not hold a whole instruction either.
  EXPECT_FALSE(sound({instruction(kOpLoadNull, 0)}, 2, &fault));
}

}  // namespace
