/*
 * Checks the test archive writer against fixed expectations: the hashes of class, member and
 * function keys, the byte layout of one module image, and the header and entry table of an archive
 * of two modules. The offsets writeModule reports for the constant pool, imports, class records,
 * fields, functions, code blocks and base lists are followed through the bytes with getU32, so the
 * recorded offsets and the data at them are checked together.
 */
#include <gtest/gtest.h>

#include "support/archive/ArchiveWriter.h"

namespace {

using namespace talatest;

// Literal hashes, worked out apart from the VM, so that a fault shared by the writer and the VM's key
// rules cannot hide.
TEST(ArchiveWriterTest, HashesFollowTheKeyRulesPinnedByValue) {
  EXPECT_EQ(classHash("Game.Player"), 0x14487B1Bu);
  EXPECT_EQ(memberHash("Game.Player", "hp"), 0x1B61F888u);
  EXPECT_EQ(functionHash("Game.Player", "int hp()const"), 0x999F22BAu);
  EXPECT_EQ(functionHash("Tala.Array", "const register first()const"), 0xA910709Eu);
}

TEST(ArchiveWriterTest, ModuleRecordsCarryTheirHashesFlagsAndCode) {
  ModuleDef module;
  module.constants = {1, 2, 3};
  module.constantWord = 0xABCD;
  const uint32_t import = module.importName("Game.Base");
  module.addClass("Game.Player", kClass, kHasFinalizer)
      .field("hp", "int", kStatic)
      .function("int hp()const", kExport | kHasResult, {9, 8, 7, 6}, 5)
      .function("void poke()", kExtern)
      .base(import);
  const ModuleImage image = writeModule(module);
  const std::vector<uint8_t>& b = image.bytes;

  // Header words: a fixed tag at 0, the image's total size at 8 and the constant-pool offset at
  // 20.
  EXPECT_EQ(getU32(b, 0), 0x4E494258u);
  EXPECT_EQ(getU32(b, 8), b.size());
  EXPECT_EQ(getU32(b, 20), image.constantPool);
  // The pool opens with constantWord, and the byte constants follow it: 1, 2, 3 sit at +4, +5 and
  // +6.
  EXPECT_EQ(getU32(b, image.constantPool), 0xABCDu);
  EXPECT_EQ((image.constantPool + 4) % 8, 0u);  // 8-byte constants can be read in place
  EXPECT_EQ(b[image.constantPool + 6], 3);
  // An import list entry holds the imported class's hash, one word in.
  EXPECT_EQ(getU32(b, image.importList + 4), classHash("Game.Base"));

  const ClassLayout& cls = image.classes[0];
  EXPECT_EQ(getU32(b, image.classList + 4), cls.record);
  EXPECT_EQ(getU32(b, cls.record + 4), 0x14487B1Bu);
  // The class record keeps its kind and flag bytes at +24 and +25; field and function records keep
  // their hash at +4 and their flags at +12.
  EXPECT_EQ(b[cls.record + 24], kClass);
  EXPECT_EQ(b[cls.record + 25], kHasFinalizer);
  EXPECT_EQ(getU32(b, cls.fields[0] + 4), 0x1B61F888u);
  EXPECT_EQ(b[cls.fields[0] + 12], kStatic);
  EXPECT_EQ(getU32(b, cls.functions[0] + 4), 0x999F22BAu);
  EXPECT_EQ(b[cls.functions[0] + 12], kExport | kHasResult);
  ASSERT_NE(cls.codeBlocks[0], 0u);
  // A function record's word at +8 is its code-block offset; the block holds the register count at
  // +1 and the instructions from +4.
  EXPECT_EQ(getU32(b, cls.functions[0] + 8), cls.codeBlocks[0]);
  EXPECT_EQ(b[cls.codeBlocks[0] + 1], 5);          // register count
  EXPECT_EQ(b[cls.codeBlocks[0] + 4], 9);          // first instruction byte
  EXPECT_EQ(getU32(b, cls.functions[1] + 8), 0u);  // extern: no code
  // A base list is a count followed by the import indices, here the one index importName returned.
  EXPECT_EQ(getU32(b, cls.baseList), 1u);
  EXPECT_EQ(getU32(b, cls.baseList + 4), import);
  // Strings: the length in the unread word, then the text.
  const uint32_t name = getU32(b, cls.record);
  EXPECT_EQ(getU32(b, name), 11u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[name + 4])), "Game.Player");
}

TEST(ArchiveWriterTest, ArchiveOfNamesEachEntryAfterItsFirstClass) {
  ModuleDef a;
  a.addClass("Game.A");
  ModuleDef b;
  b.addClass("Game.B");
  b.addClass("Game.B2");
  const std::vector<uint8_t> bytes = archiveOf({a, b});
  // Archive header: total size at 8, a fixed word at 16, node count and node offset at 20 and 24,
  // entry count and entry-table offset at 28 and 32.
  EXPECT_EQ(getU32(bytes, 8), bytes.size());
  EXPECT_EQ(getU32(bytes, 16), 0x00040102u);
  EXPECT_EQ(getU32(bytes, 20), 1u);  // one node
  EXPECT_EQ(getU32(bytes, 28), 2u);  // two entries
  const uint32_t node = getU32(bytes, 24);
  EXPECT_EQ(getU32(bytes, node + 4), 2u);  // the root covers both
  const uint32_t entries = getU32(bytes, 32);
  // Each entry is two words, a name offset and a data offset, so the second entry's pair is at +8
  // and +12. It is named after Game.B, the first class of its module, not Game.B2, and its data
  // starts on a 16-byte boundary.
  const uint32_t secondName = getU32(bytes, entries + 8);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[secondName + 4])), "Game.B");
  EXPECT_EQ(getU32(bytes, entries + 12) % 16, 0u);
}

}  // namespace
