/*
 * Checks the interpreter opcode by opcode by running short hand-assembled functions, named by raw
 * opcode numbers, through VMRunner. runWith builds a function in the test module, presets R1 and
 * R2, runs it to completion and returns all 64 bits of R1. kUpper in the high half of R1 shows
 * whether an operation leaves the upper 32 bits alone. The tests cover integer and float
 * arithmetic, conversions, comparisons, pool constants as operands and branches. Further tests
 * cover type tests and names, virtual dispatch through a base's function group, memory stores, the
 * upper register area and enum entry names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "ScriptCode.h"
#include "VmFixture.h"
#include "talavm/VMCore.h"
#include "talavm/VMEnumList.h"
#include "talavm/NameHash.h"
#include "talavm/VMObjectHeader.h"
#include "talavm/VMObjectType.h"
#include "talavm/VMRunner.h"

namespace {

using namespace talavm;
using vmtest::events;
using vmtest::op;
using vmtest::opBx;
using vmtest::opSBx;

// Float bit pattern as a 32-bit word, for presetting a register.
std::uint32_t bits(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, 4);
  return b;
}
// Reads a float back from the low 32 bits of a register; the high half is ignored.
float asFloat(std::uint64_t b) {
  const std::uint32_t low = static_cast<std::uint32_t>(b);
  float f;
  std::memcpy(&f, &low, 4);
  return f;
}

// Placed in the high half of R1 so a test sees whether an operation keeps the upper 32 bits of its
// target.
constexpr std::uint64_t kUpper = 0xAAAAAAAA00000000ull;
constexpr std::uint32_t kIntMin = 0x80000000u;

class Interpreter : public vmtest::VmTest {
protected:
  // Runs `code` with R1 and R2 preset (R0 is the result slot) and answers R1 afterwards.
  std::uint64_t runWith(const std::vector<std::uint32_t>& code, std::uint64_t r1, std::uint64_t r2) {
    // An 8-register function inside a 32-register runner; R1 is read from the stack after the run
    // rather than taken from the returned result.
    VMFunction* f = script.function(8, code);
    VMRunner runner(&vm, 32);
    runner.setEntryFunction({f, script.module()});
    runner.pushWord(r1);
    runner.pushWord(r2);
    runner.run();
    EXPECT_TRUE(runner.isFinished());
    return runner.stackSlot(1)->bits;
  }
  // R1 = R1 op R2.
  std::uint64_t binary(std::uint8_t code, std::uint64_t b, std::uint64_t c) {
    return runWith({op(code, 1, 1, 2), op(vmtest::kReturn)}, b, c);
  }
  // R1 = op R2.
  std::uint64_t unary(std::uint8_t code, std::uint64_t b) {
    // R1 starts as kUpper, so the result's high half shows whether the op writes all 64 bits or
    // only the low 32.
    return runWith({op(code, 1, 2), op(vmtest::kReturn)}, kUpper, b);
  }

  VMCore vm{&settings};
  vmtest::ScriptModule script{vm.allocator(), 4};
};

TEST_F(Interpreter, IntegerArithmeticWrapsAndDividesSafely) {
  // Each case gives the low 32 bits of both operands and of the expected result. Cases with a zero
  // right operand expect 0 or the left value, and INT_MIN with -1 expects INT_MIN or 0, instead of
  // a fault.
  const struct {
    std::uint8_t code;
    std::uint32_t b, c, result;
  } cases[] = {
      {22, 0xFFFFFFFFu, 1, 0},
      {23, 0, 1, 0xFFFFFFFFu},
      {24, 0x10000, 0x10000, 0},
      {25, 7, 0, 0},
      {25, kIntMin, 0xFFFFFFFFu, kIntMin},
      {25, static_cast<std::uint32_t>(-7), 2, static_cast<std::uint32_t>(-3)},
      {26, 7, 0, 7},
      {26, kIntMin, 0xFFFFFFFFu, 0},
      {26, static_cast<std::uint32_t>(-7), 2, static_cast<std::uint32_t>(-1)},
      {28, 7, 0, 0},
      {28, 0xFFFFFFFEu, 2, 0x7FFFFFFFu},
      {29, 7, 0, 7},
      {61, 0xF0F0, 0xFF00, 0xF000},
      {62, 0xF0F0, 0x0F0F, 0xFFFF},
      {63, 0xFF, 0x0F, 0xF0},
      {66, 1, 33, 2},
      {67, kIntMin, 31, 1},
      {67, kIntMin, 32, kIntMin},
  };
  for (const auto& c : cases) {
    // Only the left operand carries kUpper, and the expected result keeps it, so each op must
    // leave R1's high half untouched.
    EXPECT_EQ(binary(c.code, kUpper | c.b, c.c), kUpper | c.result)
        << "op " << int(c.code) << " " << c.b << ", " << c.c;
  }
}

TEST_F(Interpreter, FloatArithmeticAndConversions) {
  EXPECT_EQ(asFloat(binary(33, bits(1.5f), bits(2.25f))), 3.75f);
  EXPECT_EQ(asFloat(binary(34, bits(1.0f), bits(0.25f))), 0.75f);
  EXPECT_EQ(asFloat(binary(35, bits(1.5f), bits(2.0f))), 3.0f);
  EXPECT_TRUE(std::isinf(asFloat(binary(36, bits(1.0f), bits(0.0f)))));
  EXPECT_EQ(unary(39, bits(0.0f)), kUpper | 0x80000000u) << "the sign flips also for zero";

  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN is expected to give 0 and out-of-range values the nearest limit, where a plain C++ cast
  // would be undefined behaviour.
  const struct {
    std::uint8_t code;
    float value;
    std::uint32_t result;
  } conversions[] = {
      {95, 3.9f, 3},
      {95, -3.9f, static_cast<std::uint32_t>(-3)},
      {95, nan, 0},
      {95, 1e10f, 0x7FFFFFFFu},
      {95, -1e10f, kIntMin},
      {98, -1.5f, 0},
      {98, 1e10f, 0xFFFFFFFFu},
      {98, 3e9f, 3000000000u},
  };
  for (const auto& c : conversions) {
    EXPECT_EQ(unary(c.code, bits(c.value)), kUpper | c.result) << "op " << int(c.code) << " of " << c.value;
  }
  EXPECT_EQ(asFloat(unary(99, static_cast<std::uint32_t>(-5))), -5.0f);
  // 0xFFFFFFFF has no exact float and rounds up to 2^32.
  EXPECT_EQ(asFloat(unary(100, 0xFFFFFFFFu)), 4294967296.0f);
}

TEST_F(Interpreter, ComparisonsWriteTheLowestByteOnly) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    std::uint8_t code;
    std::uint32_t b, c;
    bool result;
  } cases[] = {
      {40, 0xFFFFFFFFu, 1, true},  {42, 0xFFFFFFFFu, 1, false}, {41, 5, 5, true},
      {43, 6, 5, false},           {44, 5, 5, true},            {45, 5, 5, false},
      {46, bits(nan), bits(1.0f), false},                       {48, bits(nan), bits(nan), false},
      {49, bits(nan), bits(nan), true},                         {47, bits(1.0f), bits(1.0f), true},
      {52, 3, 1, true},            {53, 2, 1, true},
  };
  for (const auto& c : cases) {
    const std::uint64_t upper = kUpper;
    // Every bit of the left operand is expected to survive except the lowest byte, which becomes 0
    // or 1.
    EXPECT_EQ(binary(c.code, upper | c.b, c.c), ((upper | c.b) & ~0xFFull) | c.result)
        << "op " << int(c.code);
  }
}

TEST_F(Interpreter, ConstantsStandInOperands) {
  script.constant<std::uint64_t>(8, 0x1122334455667788ull);  // word 2 of the pool
  // An operand of 128 + n reads pool word n instead of a register: its low 32 bits 0x55667788
  // combine with the 1 from R2 into 0x55667789, with kUpper kept.
  EXPECT_EQ(runWith({op(5, 1, 2), op(22, 1, 1, 128 + 2), op(vmtest::kReturn)}, 0, kUpper | 1),
            kUpper | 0x55667789u);
  EXPECT_EQ(runWith({op(6, 1, 128 + 2, 2), op(vmtest::kReturn)}, 0, 9), 0x1122334455667788ull);
  // On a little-endian host byte 12 of the pool starts the upper half of the constant, 0x11223344;
  // R1 preset to all ones shows the upper 32 bits are cleared.
  EXPECT_EQ(runWith({opBx(3, 1, 12), op(vmtest::kReturn)}, ~0ull, 0), 0x11223344u) << "u32, zero-extended";
}

TEST_F(Interpreter, BranchesAndSkippedOpcodes) {
  // R1 = true or false, then op 69 jumps over "R2 = 7" when R1 is set.
  script.constant<std::uint32_t>(0, 7);
  // With the first value the jump skips loading 7 and the result stays 0; with the second the load
  // runs.
  for (std::uint8_t set : {std::uint8_t{2}, std::uint8_t{1}}) {
    VMFunction* f = script.function(4, {op(set, 1), opSBx(69, 1, 2), opBx(3, 2, 0), op(5, 0, 2), op(vmtest::kReturn)});
    VMRunner runner(&vm, 16);
    runner.setEntryFunction({f, script.module()});
    runner.run();
    EXPECT_EQ(runner.result(), set == 2 ? 0u : 7u) << "op " << int(set);
  }
  // Unknown opcodes do nothing.
  EXPECT_EQ(runWith({op(0, 1), op(200, 1), op(255, 1), op(vmtest::kReturn)}, 5, 0), 5u);
  // A backward loop: count R1 down to 0.
  EXPECT_EQ(runWith({op(31, 1), op(51, 3, 1), opSBx(70, 3, -2), op(vmtest::kReturn)}, 10, 0) & 0xFFFFFFFF, 0u);
}

TEST_F(Interpreter, TypeTestsAndTypeNames) {
  VMObjectType base(vm.allocator(), "Test.Base", kKindReference, std::uint8_t{0}, 0u);
  VMObjectType other(vm.allocator(), "Test.Other", kKindReference, std::uint8_t{0}, 0u);
  VMObjectType derived(vm.allocator(), "Test.Derived", kKindReference, std::uint8_t{0}, 0u);
  VMObjectType* bases[] = {&base};
  derived.bases = bases;
  derived.baseCount = 1;
  struct {
    VMObjectHeader header;
    std::uint64_t payload;
  } object{{kObjectInUse, reinterpret_cast<std::uintptr_t>(&derived)}, 0};
  const std::uint64_t ref = reinterpret_cast<std::uintptr_t>(&object.payload);

  const struct {
    VMObjectType* type;
    bool result;
  } cases[] = {{&derived, true}, {&base, true}, {&other, false}};
  for (const auto& c : cases) {
    // The slot's first value names the type to test against; Derived passes for itself and for its
    // listed base, not for an unrelated type.
    script.slot(0).first = reinterpret_cast<std::uintptr_t>(c.type);
    EXPECT_EQ(runWith({opBx(101, 1, 0), op(vmtest::kReturn)}, ref, 0) & 0xFF, c.result ? 1u : 0u) << c.type->name;
  }
  EXPECT_EQ(runWith({opBx(101, 1, 0), op(vmtest::kReturn)}, 0, 0), 0u) << "null stays null";

  // The result is a pointer to the type's name as a C string; a null reference yields the text
  // "null".
  EXPECT_STREQ(reinterpret_cast<const char*>(runWith({op(106, 1, 2), op(vmtest::kReturn)}, 0, ref)), "Test.Derived");
  EXPECT_STREQ(reinterpret_cast<const char*>(runWith({op(106, 1, 2), op(vmtest::kReturn)}, 0, 0)), "null");
  derived.bases = nullptr;  // not owned
  derived.baseCount = 0;
}

TEST_F(Interpreter, VirtualCallPicksTheGroupOfTheNamedBase) {
  // Derived's function array: [Base group: 2 functions][Derived group: 1 function].
  VMObjectType base(vm.allocator(), "Test.Base", kKindClass, std::uint8_t{0}, 2u);
  VMObjectType derived(vm.allocator(), "Test.Derived", kKindClass, std::uint8_t{0}, 0u);
  base.functionCount = 2;  // only the count matters for the offset
  VMFunction* returnsOne = script.function(2, {op(2, 0), op(vmtest::kReturn)});
  script.constant<std::uint32_t>(0, 42);
  VMFunction* returns42 = script.function(2, {opBx(3, 0, 0), op(vmtest::kReturn)});
  // Base's two functions come first in Derived's table, so selector 1 of Base lands on index 1,
  // returns42, not on Derived's own entry at index 2.
  VMFunction* group[] = {returnsOne, returns42, returnsOne};
  derived.functions = group;
  derived.functionCount = 3;
  VMObjectType* bases[] = {&base, &derived};
  derived.bases = bases;
  derived.baseCount = 2;
  struct {
    VMObjectHeader header;
    std::uint64_t payload;
  } object{{kObjectInUse, reinterpret_cast<std::uintptr_t>(&derived)}, 0};

  script.slot(0).first = reinterpret_cast<std::uintptr_t>(&base);
  // R3 = type Base; R4 (result), R5 = this; virtual call selector 1 of Base with a result slot.
  const std::uint64_t got = runWith({opBx(15, 3, 0), op(5, 5, 2), op(77, 4, 3, (1 << 1) | 1), op(5, 1, 4),
                                     op(vmtest::kReturn)},
                                    0, reinterpret_cast<std::uintptr_t>(&object.payload));
  EXPECT_EQ(got, 42u);
  derived.functions = nullptr;
  derived.functionCount = 0;
  derived.bases = nullptr;
  derived.baseCount = 0;
}

TEST_F(Interpreter, MemoryAndUpperArea) {
  // cell[1] starts as a known pattern so the 64-bit read shows that the 32-bit store replaced only
  // its low half.
  std::uint64_t cell[2] = {0, 0x0102030405060708ull};
  const std::uint64_t at = reinterpret_cast<std::uintptr_t>(cell);
  script.slot(0).first = 8;  // a member offset
  // store R2 at cell+offset as u32 then read 64 bits back.
  EXPECT_EQ(runWith({op(18, 1, 2, 0), op(12, 1, 1, 0), op(vmtest::kReturn)}, at, 0xFFFFFFFFu), 0x01020304FFFFFFFFull);
  // Upper area: 2 registers zeroed below the last register, then released.
  script.slot(1).second = 16;
  // The 16 bytes of slot 1 make two 8-byte registers, so the area starts at slot 30 of the 32-slot
  // runner and R1 receives its address.
  VMFunction* f = script.function(4, {opBx(84, 1, 1), opBx(85, 0, 1), op(vmtest::kReturn)});
  VMRunner runner(&vm, 32);
  // Preset so the test can see the area is zeroed when taken.
  runner.stackSlot(30)->bits = 5;
  runner.setEntryFunction({f, script.module()});
  runner.run();
  EXPECT_EQ(runner.stackSlot(1)->asPointer<VMRegister>(), runner.stackSlot(30));
  EXPECT_EQ(runner.stackSlot(30)->bits, 0u);
  // Once the area is released the frame's upper limit is 32, the runner's full size.
  EXPECT_EQ(runner.liveFrame().upperLimit, 32u);
}

TEST_F(Interpreter, EnumEntryNames) {
  // An enum type of the module, found through the script-type map by the hash in the import list.
  auto* type = createRecord<VMObjectType>(vm.allocator(), vm.allocator(), "Test.Colour", kKindEnum,
                                          std::uint8_t{0}, 0u);
  type->enumList = createRecord<VMEnumList>(vm.allocator(), vm.allocator(), 3u);
  type->enumList->append(createRecord<VMEnumEntry>(vm.allocator(), "Red", 1));
  type->enumList->append(createRecord<VMEnumEntry>(vm.allocator(), "Crimson", 1));
  type->enumList->append(createRecord<VMEnumEntry>(vm.allocator(), "Blue", 2));
  VMModule* module = script.module();
  module->classes[0] = type;
  module->classCount = 1;
  // Registers the module under the enum's hash so the lookup through import 1 finds it.
  vm.scriptTypes().insertPointer(type->hash, module);
  // Import 0 names a hash that was never inserted into the script-type map; import 1 is the enum.
  const std::uint32_t imports[] = {nameHash("Test.Missing"), type->hash};
  module->imports = reinterpret_cast<const std::uint8_t*>(imports);
  module->importCount = 2;

  const std::vector<std::uint32_t> name = {opBx(107, 1, 1), op(vmtest::kReturn)};
  EXPECT_STREQ(reinterpret_cast<const char*>(runWith(name, 1, 0)), "Red") << "the first entry of a value";
  EXPECT_STREQ(reinterpret_cast<const char*>(runWith(name, 2, 0)), "Blue");
  // A value with no entry gives a null pointer and, as checked next, no report.
  EXPECT_EQ(runWith(name, 3, 0), 0u);
  EXPECT_TRUE(events().empty());

  // Import 0 has no enum list, so the runner reports its hash and stops.
  VMFunction* f = script.function(4, {opBx(107, 1, 0), op(vmtest::kReturn)});
  VMRunner runner(&vm, 16);
  runner.setEntryFunction({f, module});
  runner.run();
  ASSERT_FALSE(events().empty());
  EXPECT_EQ(events()[0].text, "'" + std::to_string(nameHash("Test.Missing")) + "' don't have VMEnumList. Need export.");
  EXPECT_TRUE(runner.isStopped());
  // imports points at a stack array, so it is detached before the test returns.
  module->imports = nullptr;
  module->importCount = 0;
}

}  // namespace
