// Op-by-op behaviour of the interpreter, as tables: each case is one small script function.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

#include "ScriptVmFixture.h"

namespace {

using talatest::CodeBuilder;
using namespace talavm;

// Drives each interpreter opcode through tables of cases: every case is compiled into its own
// exported script function, the module is built once, and each function is called with raw 64-bit
// register values. The test then compares the returned R0 or the touched memory. Most cases preset
// R0 to kFill, so the expected value shows which bits an op writes. low32 and flag build those
// expectations, and f32 and i32 turn floats and signed ints into raw words.
constexpr uint64_t kFill = 0xA5A5A5A5A5A5A5A5ull;

uint64_t f32(float value) {
  // The float's bit pattern is zero-extended into a 64-bit word.
  return std::bit_cast<uint32_t>(value);
}
uint64_t i32(int32_t value) {
  // Casting through uint32_t zero-extends, so -1 becomes 0xFFFFFFFF rather than all 64 bits set.
  return static_cast<uint32_t>(value);
}
// What a 32-bit result leaves in a register that held kFill, and what a bool result leaves.
uint64_t low32(uint64_t value) {
  // low32(8) is 0xA5A5A5A500000008: the upper half of kFill survives.
  return (kFill & 0xFFFFFFFF00000000ull) | (value & 0xFFFFFFFFull);
}
uint64_t flag(bool value) {
  // flag(true) is 0xA5A5A5A5A5A5A501: only the low byte is replaced by 0 or 1.
  return (kFill & ~0xFFull) | (value ? 1 : 0);
}

class InterpOp : public vmtest::ScriptVmTest {};

// R[A] = R[B] op R[C]: slot 0 holds kFill before, the operands come in slots 1 and 2.
TEST_F(InterpOp, BinaryOpsOnRegisters) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The table pins down edge rules. Int add and multiply wrap; INT_MIN / -1 gives INT_MIN, and
  // INT_MIN % -1 gives 0. Dividing by zero gives 0, while mod by zero gives the dividend. Shift
  // counts of 32 and 33 act as 0 and 1. Comparisons with NaN are false except "not equal". Bool
  // equality reads bit 0 only, and ref equality reads all 64 bits.
  const struct {
    VMOpcode op;
    uint64_t b, c, expected;
  } cases[] = {
      {kOpAddInt, i32(INT_MAX), 1, low32(i32(INT_MIN))},
      {kOpAddInt, 0xFFFFFFFF00000005ull, 3, low32(8)},  // only the low halves are read
      {kOpSubInt, 0, 1, low32(0xFFFFFFFF)},
      {kOpMulInt, 0x10000, 0x10000, low32(0)},
      {kOpMulInt, i32(-3), 7, low32(i32(-21))},
      {kOpDivInt, 7, i32(-2), low32(i32(-3))},
      {kOpDivInt, 5, 0, low32(0)},
      {kOpDivInt, i32(INT_MIN), i32(-1), low32(i32(INT_MIN))},
      {kOpModInt, 7, i32(-2), low32(1)},
      {kOpModInt, i32(-7), 2, low32(i32(-1))},
      {kOpModInt, 5, 0, low32(5)},
      {kOpModInt, i32(INT_MIN), i32(-1), low32(0)},
      {kOpMulUint, 0xFFFFFFFF, 2, low32(0xFFFFFFFE)},
      {kOpDivUint, 0xFFFFFFFF, 2, low32(0x7FFFFFFF)},
      {kOpDivUint, 5, 0, low32(0)},
      {kOpModUint, 0xFFFFFFFF, 10, low32(5)},
      {kOpModUint, 5, 0, low32(5)},
      {kOpAnd, 0xF0F0, 0xFF00, low32(0xF000)},
      {kOpOr, 0xF0F0, 0x0F00, low32(0xFFF0)},
      {kOpXor, 0xFFFF, 0x0F0F, low32(0xF0F0)},
      {kOpShiftLeft, 1, 33, low32(2)},
      {kOpShiftLeft, 1, 31, low32(0x80000000)},
      {kOpShiftRight, 0x80000000, 31, low32(1)},  // zeros shifted in
      {kOpShiftRight, 0x80000000, 32, low32(0x80000000)},
      {kOpAddFloat, f32(0.1f), f32(0.2f), low32(f32(0.1f + 0.2f))},
      {kOpSubFloat, f32(1.0f), f32(3.0f), low32(f32(-2.0f))},
      {kOpMulFloat, f32(1e30f), f32(1e30f), low32(f32(inf))},
      {kOpDivFloat, f32(1.0f), f32(0.0f), low32(f32(inf))},
      {kOpDivFloat, f32(-1.0f), f32(0.0f), low32(f32(-inf))},
      {kOpLtInt, i32(-1), 0, flag(true)},
      {kOpLtInt, 0, 0, flag(false)},
      {kOpLeInt, 5, 5, flag(true)},
      {kOpLtUint, i32(-1), 0, flag(false)},
      {kOpLeUint, 0, i32(-1), flag(true)},
      {kOpEqInt, 0x100000005ull, 5, flag(true)},
      {kOpNeInt, 0x100000005ull, 5, flag(false)},
      {kOpLtFloat, f32(-1.0f), f32(1.0f), flag(true)},
      {kOpLtFloat, f32(nan), f32(1.0f), flag(false)},
      {kOpLeFloat, f32(1.0f), f32(nan), flag(false)},
      {kOpLeFloat, f32(2.0f), f32(2.0f), flag(true)},
      {kOpEqFloat, f32(nan), f32(nan), flag(false)},
      {kOpNeFloat, f32(nan), f32(nan), flag(true)},
      {kOpEqFloat, f32(0.0f), f32(-0.0f), flag(true)},
      {kOpEqBool, 3, 1, flag(true)},  // bit 0 only
      {kOpEqBool, 2, 0, flag(true)},
      {kOpNeBool, 2, 1, flag(true)},
      {kOpEqRef, 0x100000000ull, 0, flag(false)},  // all 64 bits
      {kOpNeRef, 0x100000000ull, 0, flag(true)},
      {kOpEqRef, 0x100000000ull, 0x100000000ull, flag(true)},
  };
  std::vector<std::string> names;
  // Each case becomes function c<i> with three registers and the shape R0 = R1 op R2.
  for (size_t i = 0; i < std::size(cases); ++i) {
    CodeBuilder code;
    code.op(cases[i].op, 0, 1, 2).ret();
    names.push_back(define("void c" + std::to_string(i) + "(int,int,int)", code, 3, talatest::kExport));
  }
  build();
  for (size_t i = 0; i < std::size(cases); ++i) {
    // The disassembly on failure looks up function i in classes[0]. This assumes the functions are
    // stored in the order they were defined.
    EXPECT_EQ(call(names[i], {kFill, cases[i].b, cases[i].c}), cases[i].expected)
        << "case " << i << "\n"
        << talatest::disassemble(module.classes[0].functions[i].code);
  }
}

// RK operands of 128 and above read the pool's words; SK operands name texts in the pool.
TEST_F(InterpOp, ConstantOperands) {
  // Operands from pool.kInt, kFloat, kText and kWText are pool references; CodeBuilder::r marks a
  // plain register. At call time R1 holds 40, so 40 + (-5) = 35, 100 - 40 = 60, and -1 < 40 is
  // true.
  const struct {
    VMOpcode op;
    uint8_t b, c;
    uint64_t expected;
  } cases[] = {
      {kOpAddInt, CodeBuilder::r(1), pool.kInt(-5), low32(i32(35))},
      {kOpSubInt, pool.kInt(100), CodeBuilder::r(1), low32(60)},
      {kOpMulFloat, pool.kFloat(1.5f), pool.kFloat(4.0f), low32(f32(6.0f))},
      {kOpLtInt, pool.kInt(-1), CodeBuilder::r(1), flag(true)},
      {kOpEqString, pool.kText("abc"), pool.kText("abc"), flag(true)},
      {kOpEqString, pool.kText("abc"), pool.kText("abd"), flag(false)},
      {kOpNeString, pool.kText("ab"), pool.kText("abc"), flag(true)},
      {kOpEqString, CodeBuilder::r(2), pool.kText("hello"), flag(true)},  // a text address in a register
      {kOpEqWString, pool.kWText(u"x\u00e9"), pool.kWText(u"x\u00e9"), flag(true)},
      {kOpNeWString, pool.kWText(u"xy"), pool.kWText(u"x"), flag(true)},
  };
  std::vector<std::string> names;
  for (size_t i = 0; i < std::size(cases); ++i) {
    CodeBuilder code;
    code.op(cases[i].op, 0, cases[i].b, cases[i].c).ret();
    names.push_back(define("void c" + std::to_string(i) + "(int,int,int)", code, 3, talatest::kExport));
  }
  build();
  // R2 receives the address of this separate "hello" array. A true EqString against the pooled
  // "hello" therefore shows that the texts are compared, not their addresses.
  static const char kHello[] = "hello";
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(call(names[i], {kFill, 40, reinterpret_cast<uintptr_t>(kHello)}), cases[i].expected)
        << "case " << i << "\n"
        << talatest::disassemble(module.classes[0].functions[i].code, module.constants);
  }
}

// R[A] = op R[B], or R[A] changed in place (slot 1 is then unused).
TEST_F(InterpOp, UnaryOpsAndConversions) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Negating INT_MIN wraps to itself. Float-to-int truncates toward zero, clamps out-of-range
  // values to the type's limits, and gives 0 for NaN; float-to-uint also gives 0 for negatives.
  // The increment and decrement ops change R0 in place: the low half wraps and the 0xAAAAAAAA
  // upper half is kept. LoadNull, LoadTrue and Move write all 64 bits.
  const struct {
    VMOpcode op;
    uint64_t a, b, expected;
  } cases[] = {
      {kOpNegInt, kFill, i32(INT_MIN), low32(i32(INT_MIN))},
      {kOpNegInt, kFill, 5, low32(i32(-5))},
      {kOpBitNot, kFill, 0x0F0F0F0F, low32(0xF0F0F0F0)},
      {kOpNotBool, kFill, 2, flag(true)},
      {kOpNotBool, kFill, 1, flag(false)},
      {kOpLtZero, kFill, i32(-1), flag(true)},
      {kOpLtZero, kFill, 0, flag(false)},
      {kOpLeZero, kFill, 0, flag(true)},
      {kOpNegFloat, kFill, f32(0.0f), low32(0x80000000)},
      {kOpNegFloat, kFill, 0x7FC00000, low32(0xFFC00000)},  // NaN too
      {kOpFloatToInt, kFill, f32(3.9f), low32(3)},
      {kOpFloatToInt, kFill, f32(-3.9f), low32(i32(-3))},
      {kOpFloatToInt, kFill, f32(nan), low32(0)},
      {kOpFloatToInt, kFill, f32(1e10f), low32(i32(INT_MAX))},
      {kOpFloatToInt, kFill, f32(-1e10f), low32(i32(INT_MIN))},
      {kOpFloatToUint, kFill, f32(-1.5f), low32(0)},
      {kOpFloatToUint, kFill, f32(3e9f), low32(3000000000u)},
      {kOpFloatToUint, kFill, f32(1e10f), low32(0xFFFFFFFF)},
      {kOpFloatToUint, kFill, f32(nan), low32(0)},
      {kOpIntToFloat, kFill, i32(-1), low32(f32(-1.0f))},
      {kOpIntToFloat, kFill, i32(16777217), low32(f32(16777216.0f))},  // nearest
      {kOpUintToFloat, kFill, 0xFFFFFFFF, low32(f32(4294967296.0f))},
      {kOpIntToUint, kFill, 0x1FFFFFFFFull, low32(0xFFFFFFFF)},
      {kOpUintToInt, kFill, 0x180000000ull, low32(0x80000000)},
      {kOpIncInt, 0xAAAAAAAAFFFFFFFFull, 0, 0xAAAAAAAA00000000ull},
      {kOpDecInt, 0xAAAAAAAA00000000ull, 0, 0xAAAAAAAAFFFFFFFFull},
      {kOpIncFloat, 0xAAAAAAAA00000000ull | f32(1.5f), 0, 0xAAAAAAAA00000000ull | f32(2.5f)},
      {kOpDecFloat, 0xAAAAAAAA00000000ull | f32(1.5f), 0, 0xAAAAAAAA00000000ull | f32(0.5f)},
      {kOpLoadNull, kFill, 0, 0},
      {kOpLoadTrue, kFill, 0, 1},
      {kOpMove, kFill, 0x123456789ull, 0x123456789ull},
  };
  std::vector<std::string> names;
  for (size_t i = 0; i < std::size(cases); ++i) {
    CodeBuilder code;
    // Each function is R0 = op R1; ops that change R0 in place ignore R1.
    code.op(cases[i].op, 0, 1).ret();
    names.push_back(define("void c" + std::to_string(i) + "(int,int)", code, 2, talatest::kExport));
  }
  build();
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(call(names[i], {cases[i].a, cases[i].b}), cases[i].expected)
        << "case " << i << "\n"
        << talatest::disassemble(module.classes[0].functions[i].code);
  }
}

TEST_F(InterpOp, ConstantLoads) {
  // u32 and text return pool indices, which are narrowed to the 16-bit Bx field of the load ops.
  // The index must therefore fit in 16 bits.
  const uint32_t word = pool.u32(0xDEADBEEF);
  const uint32_t text = pool.text("pooled");
  const uint8_t wide = pool.kWord(0x0123456789ABCDEFull);
  CodeBuilder load;
  load.opBx(kOpLoadConst, 0, static_cast<uint16_t>(word)).ret();
  CodeBuilder address;
  address.opBx(kOpLoadConstAddress, 0, static_cast<uint16_t>(text)).ret();
  CodeBuilder pair;
  // After the pair move, R0 is the pool word and R1 is R2. The XOR replaces only R0's low half,
  // 0x89ABCDEF ^ 0x11111111 = 0x98BADCFE, and keeps the pool word's upper half.
  pair.op(kOpMovePair, 0, wide, CodeBuilder::r(2)).op(kOpXor, 0, 0, 1).ret();
  const std::string loadName = define("void load(int)", load, 1, talatest::kExport);
  const std::string addressName = define("void address(int)", address, 1, talatest::kExport);
  const std::string pairName = define("void pair(int,int,int)", pair, 3, talatest::kExport);
  build();

  EXPECT_EQ(call(loadName, {kFill}), 0xDEADBEEFull) << "zero-extended";
  // The returned register holds the address of the pooled text, so it can be read as a C string.
  EXPECT_STREQ(reinterpret_cast<const char*>(call(addressName, {kFill})), "pooled");
  // R0 = the pool word, R1 = R2; then the low halves of both are combined to show R1.
  EXPECT_EQ(call(pairName, {kFill, kFill, 0x11111111}), 0x0123456789ABCDEFull ^ 0x11111111ull);
}

// Loads and stores of 32 and 64 bits, direct and at a member offset, and static variables.
TEST_F(InterpOp, LoadsAndStores) {
  // The expected words show that member b resolves to the offset of memory word 1 and c to word 2.
  talatest::ClassDef& box = module.addClass("T.Box");
  box.field("a", "int").field("b", "int").field("c", "object").field("s", "int", talatest::kStatic);
  // Member ops take the imported name in their 8-bit C field; the static variable uses the 16-bit
  // Bx field.
  const auto b = static_cast<uint8_t>(module.importName("T.Box.b"));
  const auto c = static_cast<uint8_t>(module.importName("T.Box.c"));
  const auto s = static_cast<uint16_t>(module.importName("T.Box.s"));

  struct Case {
    const char* name;
    std::vector<uint32_t> code;  // r0 = kFill, r1 = &memory, r2 = value
    uint64_t r0;
    uint64_t memory[3];
  };
  using talatest::instruction;
  using talatest::instructionBx;
  const uint64_t m0 = 0x1111111122222222ull, m1 = 0x3333333344444444ull, m2 = 0x5555555566666666ull;
  const uint64_t value = 0xAAAAAAAABBBBBBBBull;
  // The 32-bit stores replace only the low half of their word. For example, store32 leaves
  // 0x11111111BBBBBBBB in word 0.
  const Case cases[] = {
      {"load32", {instruction(kOpLoad32, 0, 1)}, low32(m0), {m0, m1, m2}},
      {"load32 member", {instruction(kOpLoad32Member, 0, 1, b)}, low32(m1), {m0, m1, m2}},
      {"load64", {instruction(kOpLoad64, 0, 1)}, m0, {m0, m1, m2}},
      {"load64 alt", {instruction(kOpLoad64Alt, 0, 1)}, m0, {m0, m1, m2}},
      {"load64 member", {instruction(kOpLoad64Member, 0, 1, c)}, m2, {m0, m1, m2}},
      {"store32", {instruction(kOpStore32, 1, 2)}, kFill, {0x11111111BBBBBBBBull, m1, m2}},
      {"store32 member", {instruction(kOpStore32Member, 1, 2, b)}, kFill, {m0, 0x33333333BBBBBBBBull, m2}},
      {"store64", {instruction(kOpStore64, 1, 2)}, kFill, {value, m1, m2}},
      {"store64 member", {instruction(kOpStore64Member, 1, 2, c)}, kFill, {m0, m1, value}},
      {"member address",
       {instruction(kOpMemberAddress, 3, 1, c), instruction(kOpLoad64, 0, 3)},
       m2,
       {m0, m1, m2}},
      {"add offset",
       {instruction(kOpMove, 3, 1), instructionBx(kOpAddOffset, 3, b), instruction(kOpLoad64, 0, 3)},
       m1,
       {m0, m1, m2}},
      {"variable",
       {instructionBx(kOpSetVariable, 2, s), instructionBx(kOpGetVariable, 0, s)},
       value,
       {m0, m1, m2}},
  };
  std::vector<std::string> names;
  for (size_t i = 0; i < std::size(cases); ++i) {
    CodeBuilder code;
    for (uint32_t word : cases[i].code) code.raw(word);
    code.ret();
    // Four registers are reserved because the member-address cases use R3 as scratch.
    names.push_back(define("void c" + std::to_string(i) + "(int,int,int)", code, 4, talatest::kExport));
  }
  build();
  for (size_t i = 0; i < std::size(cases); ++i) {
    // A fresh copy for each call keeps one case's stores from changing the next case's memory.
    uint64_t memory[3] = {m0, m1, m2};
    EXPECT_EQ(call(names[i], {kFill, reinterpret_cast<uintptr_t>(memory), value}), cases[i].r0)
        << cases[i].name;
    for (int w = 0; w < 3; ++w) EXPECT_EQ(memory[w], cases[i].memory[w]) << cases[i].name << " word " << w;
  }
}

TEST_F(InterpOp, JumpsAndSkippedOpcodes) {
  // Count R1 down to 0, adding 2 to R0 each time: a backward jump.
  CodeBuilder loop;
  auto top = loop.label();
  auto done = loop.label();
  // Each pass tests R1 <= 0 into R2 and exits when it is set; otherwise it adds 2 to R0,
  // decrements R1, and jumps back.
  loop.bind(top)
      .op(kOpLeZero, 2, 1)
      .jump(kOpJumpIf, 2, done)
      .op(kOpAddInt, 0, 0, pool.kInt(2))
      .op(kOpDecInt, 1)
      .jump(kOpJump, 0, top)
      .bind(done)
      .ret();
  // LoadTrue then JumpIf jumps; LoadNull then JumpIf does not; JumpIfNot the other way round.
  auto branch = [&](VMOpcode load, VMOpcode jump) {
    CodeBuilder code;
    auto skip = code.label();
    // The increment runs only when the jump is not taken, so the result shows whether it was: 5
    // for a jump, 6 for no jump.
    code.op(load, 1).jump(jump, 1, skip).op(kOpIncInt, 0).bind(skip).ret();
    return code;
  };
  // Codes without an opcode, and the fillers, do nothing.
  CodeBuilder skipped;
  // The op codes listed here are expected to do nothing, so only the final increment changes R0,
  // from 5 to 6.
  for (uint32_t op : {0u, 7u, 60u, 71u, 102u, 108u, 200u, 255u})
    skipped.raw(talatest::instruction(uint8_t(op), 0, 1, 2));
  skipped.op(kOpIncInt, 0).ret();

  const std::string loopName = define("void loop(int,int,int)", loop, 3, talatest::kExport);
  const std::string trueIf = define("void a(int,int)", branch(kOpLoadTrue, kOpJumpIf), 2, talatest::kExport);
  const std::string falseIf = define("void b(int,int)", branch(kOpLoadNull, kOpJumpIf), 2, talatest::kExport);
  const std::string trueIfNot =
      define("void c(int,int)", branch(kOpLoadTrue, kOpJumpIfNot), 2, talatest::kExport);
  const std::string falseIfNot =
      define("void d(int,int)", branch(kOpLoadNull, kOpJumpIfNot), 2, talatest::kExport);
  const std::string skippedName = define("void e(int,int)", skipped, 2, talatest::kExport);
  build();

  // Ten passes add 2 each: 100 + 20 = 120. Only the low half is compared, because the int ops
  // write only those bits.
  EXPECT_EQ(call(loopName, {100, 10, 0}) & 0xFFFFFFFF, 120u) << listing();
  EXPECT_EQ(call(trueIf, {5, 0}), 5u);
  EXPECT_EQ(call(falseIf, {5, 0}), 6u);
  EXPECT_EQ(call(trueIfNot, {5, 0}), 6u);
  EXPECT_EQ(call(falseIfNot, {5, 0}), 5u);
  EXPECT_EQ(call(skippedName, {5, 0}), 6u);
}

TEST_F(InterpOp, ConditionalJumpsAfterAComparison) {
  // (a, b, c): R3 = a < b; a jump on R3 or on c skips "R0 += 100"; then R0 += R3. The comparison
  // stores its flag whether or not the jump is taken at once.
  auto condition = [&](VMOpcode jump, uint8_t tested) {
    CodeBuilder code;
    auto skip = code.label();
    // R3 is cleared first because the comparison writes only the low byte. Without the clear, "R0
    // += R3" would add more than 0 or 1.
    code.op(kOpLoadNull, 3).op(kOpLtInt, 3, 0, 1).jump(jump, tested, skip);
    code.op(kOpAddInt, 0, 0, pool.kInt(100)).bind(skip).op(kOpAddInt, 0, 0, 3).ret();
    return code;
  };
  const struct {
    VMOpcode jump;
    uint8_t tested;
    uint64_t a, b, c;
    uint64_t r0;
  } cases[] = {
      {kOpJumpIf, 3, 1, 2, 0, 1 + 1},        {kOpJumpIf, 3, 2, 1, 0, 2 + 100},
      {kOpJumpIfNot, 3, 1, 2, 0, 1 + 101},  {kOpJumpIfNot, 3, 2, 1, 0, 2},
      {kOpJumpIf, 2, 1, 2, 0, 1 + 101},      {kOpJumpIfNot, 2, 2, 1, 1, 2 + 100},
      {kOpJumpIf, 2, 2, 1, 1, 2},
  };
  std::vector<std::string> names;
  for (size_t i = 0; i < std::size(cases); ++i) {
    names.push_back(define("void j" + std::to_string(i) + "(int,int,int)", condition(cases[i].jump, cases[i].tested),
                           4, talatest::kExport));
  }
  build();
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Only the low 32 bits are compared, because the int add leaves the caller's upper bits in R0.
    EXPECT_EQ(call(names[i], {cases[i].a, cases[i].b, cases[i].c}) & 0xFFFFFFFF, cases[i].r0) << "case " << i;
  }
}

}  // namespace
