// The runner-stack ops as compiled code uses them: byte, sized and word copies, zeroing, and storage
// taken from and given back to the upper area (plain, in words and in elements of a type), with the
// index steps over it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "ScriptVmFixture.h"

namespace {

using talatest::CodeBuilder;
using namespace talavm;

constexpr uint8_t kResult = talatest::kExport | talatest::kHasResult;
constexpr uint8_t kNoResult = talatest::kExport;
constexpr uint32_t kRegisters = 64;

uint64_t word(const void* p) { return reinterpret_cast<uintptr_t>(p); }

// "N.Pair": a 16-byte struct (two registers), and "N.Triple": 24 bytes.
class InterpRunnerStack : public vmtest::ScriptVmTest {
 protected:
  InterpRunnerStack() {
    core->registerStruct("N.Pair", 16);
    core->registerStruct("N.Triple", 24);
    pair = static_cast<uint16_t>(module.importName("N.Pair"));
    triple = static_cast<uint16_t>(module.importName("N.Triple"));
  }

  // The address of register i of the runner.
  uint64_t reg(uint32_t i) const { return word(runner->stackSlot(i)); }
  void fill(uint64_t pattern) {
    for (uint32_t i = 0; i < kRegisters; ++i) runner->stackSlot(i)->bits = pattern;
  }

  uint16_t pair = 0;
  uint16_t triple = 0;
};

TEST_F(InterpRunnerStack, CopiesMoveBytesAndZeroingClearsASizedValue) {
  CodeBuilder bytes;  // (dst, src, n): n bytes
  bytes.op(kOpCopyBytes, 0, 1, 2).ret();
  CodeBuilder sized;  // (dst, src): one N.Triple
  sized.op(kOpCopySized, 0, 1, static_cast<uint8_t>(triple)).ret();
  CodeBuilder words;  // (dst, src, n): n words
  words.op(kOpCopyWords, 0, 1, 2).ret();
  CodeBuilder zero;  // (dst): one N.Pair
  zero.opBx(kOpZeroSized, 0, pair).ret();
  const std::string copyBytes = define("void b(register,register,int)", bytes, 3, kNoResult);
  const std::string copySized = define("void s(register,register)", sized, 2, kNoResult);
  const std::string copyWords = define("void w(register,register,int)", words, 3, kNoResult);
  const std::string zeroPair = define("void z(register)", zero, 1, kNoResult);
  build(kRegisters);

  std::array<uint8_t, 40> src{};
  for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<uint8_t>(i + 1);
  const auto copied = [&](const std::string& name, uint64_t n, bool withCount) {
    std::array<uint8_t, 40> dst{};
    if (withCount) {
      call(name, {word(dst.data()), word(src.data()), n});
    } else {
      call(name, {word(dst.data()), word(src.data())});
    }
    size_t count = 0;
    while (count < dst.size() && dst[count] == src[count]) ++count;
    for (size_t i = count; i < dst.size(); ++i) EXPECT_EQ(dst[i], 0) << name << " wrote past its size at " << i;
    return count;
  };
  EXPECT_EQ(copied(copyBytes, 5, true), 5u);
  EXPECT_EQ(copied(copyBytes, 0, true), 0u);
  EXPECT_EQ(copied(copySized, 0, false), 24u);
  EXPECT_EQ(copied(copyWords, 3, true), 24u);
  EXPECT_EQ(copied(copyWords, 0xFFFFFFFF, true), 0u) << "a negative count copies nothing";

  // Overlapping copies move.
  std::array<uint8_t, 8> overlap = {1, 2, 3, 4, 5, 6, 7, 8};
  call(copyBytes, {word(overlap.data() + 2), word(overlap.data()), 6});
  EXPECT_EQ(overlap, (std::array<uint8_t, 8>{1, 2, 1, 2, 3, 4, 5, 6}));

  std::array<uint8_t, 24> value;
  value.fill(0xEE);
  call(zeroPair, {word(value.data())});
  for (size_t i = 0; i < value.size(); ++i) EXPECT_EQ(value[i], i < 16 ? 0 : 0xEE) << i;
  EXPECT_TRUE(reportTexts().empty());
}

// Storage comes from the last registers down, as the type, words or elements ask; the plain form keeps
// what the registers held, the others are zeroed; a release gives the same storage back.
TEST_F(InterpRunnerStack, UpperStorageIsTakenFromTheTopAndGivenBack) {
  CodeBuilder plain;  // R0 = storage of one N.Pair
  plain.opBx(kOpAllocUpper, 0, pair).ret();
  CodeBuilder twice;  // take a Pair, give it back, take a Triple: R0 = the second storage
  twice.opBx(kOpAllocUpper, 0, pair).opBx(kOpReleaseUpper, 0, pair).opBx(kOpAllocUpper, 0, triple).ret();
  CodeBuilder words;  // (n): R0 = n zeroed words, stepped on by R2 words; R3 = R0 again after a release
  words.op(kOpMove, 0, 1)
      .op(kOpAllocWords, 0)
      .op(kOpIndexWords, 0, 2)
      .op(kOpReleaseWords, 0, 1)
      .op(kOpMove, 3, 1)
      .op(kOpAllocWords, 3)
      .ret();
  CodeBuilder elements;  // (n, i): R0 = n zeroed Triples, stepped on by i elements of R4's size
  elements.op(kOpMove, 0, 1)
      .opBx(kOpAllocElements, 0, triple)
      .op(kOpIndexElements, 0, 2, 4)
      .opBx(kOpReleaseElements, 1, triple)
      .op(kOpMove, 3, 1)
      .opBx(kOpAllocElements, 3, triple)
      .ret();
  const std::string plainName = define("register p()", plain, 1, kResult);
  const std::string twiceName = define("register t()", twice, 1, kResult);
  const std::string wordsName = define("register w(int,int)", words, 4, kResult);
  const std::string elementsName = define("register e(int,int,int)", elements, 5, kResult);
  build(kRegisters);

  fill(0xABABABABABABABABull);
  EXPECT_EQ(call(plainName), reg(kRegisters - 2));
  EXPECT_EQ(runner->stackSlot(kRegisters - 2)->bits, 0xABABABABABABABABull) << "not zeroed";
  EXPECT_EQ(call(twiceName), reg(kRegisters - 3)) << "the Pair's storage went back first";

  fill(0xABABABABABABABABull);
  EXPECT_EQ(call(wordsName, {3, 1}), reg(kRegisters - 3) + 8);
  for (uint32_t i = kRegisters - 3; i < kRegisters; ++i) EXPECT_EQ(runner->stackSlot(i)->bits, 0u) << i;
  EXPECT_EQ(runner->stackSlot(3)->bits, reg(kRegisters - 3)) << "released, then taken again";
  EXPECT_EQ(call(wordsName, {2, 0xFFFFFFFF}), reg(kRegisters - 2) - 8) << "indexes are signed";

  fill(0xABABABABABABABABull);
  start(elementsName, {2, 1, 0, 24});
  runner->run();
  EXPECT_EQ(runner->result(), reg(kRegisters - 6) + 24);
  for (uint32_t i = kRegisters - 6; i < kRegisters; ++i) EXPECT_EQ(runner->stackSlot(i)->bits, 0u) << i;
  EXPECT_EQ(runner->stackSlot(3)->bits, reg(kRegisters - 6)) << "released, then taken again";
  EXPECT_TRUE(reportTexts().empty());
  EXPECT_FALSE(runner->isStopped());
}

}  // namespace
