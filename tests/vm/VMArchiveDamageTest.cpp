#include <gtest/gtest.h>

#include <string>

#include "ArchiveVmFixture.h"
#include "talavm/VMOpcode.h"

namespace {

using namespace talatest;

// Archives come from files. Every word of a valid archive is overwritten in turn with values that
// point nowhere, at the header, at the end or far beyond it, and every shorter length is tried; each
// damaged image is loaded and linked by a fresh VM. Each must be refused with a report, or load and
// link: a link that fails always says why. Under the address sanitizer a read outside the bytes, a
// loop or an unbounded allocation fails the test too.
class VMArchiveDamageTest : public vmtest::ArchiveVmTest {
protected:
  static std::vector<uint8_t> sample() {
    ModuleDef module;
    module.constants = {1, 2, 3, 4};
    const uint32_t base = module.importName("Game.Base");
    module.importFunction("Game.Base", "void run()");
    module.addClass("Game.Base").function("void run()", kExport, {talavm::kOpReturn, 0, 0, 0}, 1);
    module.addClass("Game.Actor", kClass, kHasFinalizer)
        .field("hp", "int")
        .field("cells", "Game.Pair[2][3]")
        .field("table", "int[4]", kStatic)
        .function("int hp()const", kExport | kHasResult, {talavm::kOpReturn, 0, 0, 0}, 2)
        .function("void ~this()", 0, {talavm::kOpReturn, 0, 0, 0}, 1)
        .base(base);
    module.addClass("Game.Color", kEnum).entry("Red", 1).entry("Blue", 1);
    module.addClass("Game.Pair", kStruct).field("a", "float").field("b", "float");
    ModuleDef other;
    other.addClass("Game.Other", kRefType).field("x", "Game.Color", kStatic);
    other.importName("Game.Actor");
    return archiveOf({module, other});
  }

  // Whether the VM linked; a failed link must have been reported.
  bool loadAndLink(std::vector<uint8_t> bytes, uint64_t length, const std::string& what) {
    resetVm();
    load(std::move(bytes), length);
    const bool linked = core->link(nullptr);
    if (!linked) {
      EXPECT_FALSE(reportTexts().empty()) << what << ": the link failed without a report";
    }
    return linked;
  }
};

TEST_F(VMArchiveDamageTest, TheUndamagedSampleLinks) {
  load(sample());
  EXPECT_TRUE(core->link(nullptr));
  EXPECT_TRUE(reportTexts().empty());
}

TEST_F(VMArchiveDamageTest, EveryWordOverwrittenStaysInsideTheBytes) {
  const std::vector<uint8_t> good = sample();
  const uint32_t size = static_cast<uint32_t>(good.size());
  const uint32_t values[] = {0, 15, 16, size - 1, size, size + 1, 0x7FFFFFFF, 0xFFFFFFFF};
  int refused = 0;
  for (uint32_t at = 0; at + 4 <= size; at += 4) {
    for (uint32_t value : values) {
      std::vector<uint8_t> bytes = good;
      putU32(bytes, at, value);
      const std::string what = "word " + std::to_string(at) + " = " + std::to_string(value);
      refused += !loadAndLink(std::move(bytes), size, what) || !reportTexts().empty();
    }
  }
  EXPECT_GT(refused, 0) << "some damage is always seen";
}

TEST_F(VMArchiveDamageTest, EveryShorterLengthStaysInsideTheBytes) {
  const std::vector<uint8_t> good = sample();
  for (uint64_t length = 0; length < good.size(); ++length) {
    // Only `length` bytes exist: copy them, so that the sanitizer sees the end. The header's size no
    // longer matches: every cut archive is reported.
    const std::string what = "length " + std::to_string(length);
    loadAndLink(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)), length, what);
    EXPECT_FALSE(reportTexts().empty()) << what;
  }
}

}  // namespace
