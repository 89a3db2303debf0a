/*
 * Checks how VMImage and VMArchive read untrusted bytes: header checks, resolving references,
 * fixed-size reads, strings, lists, node and entry tables, and the end of a node's entry range.
 * Small images come from emptyImage; archives come from the test writer and are then patched with
 * putU32 to damage single words. Each test builds a reader over its own bytes and length, so it
 * can show that reads stop at the real length even when the header claims more.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/archive/ArchiveWriter.h"
#include "talavm/VMArchive.h"
#include "talavm/VMImage.h"

namespace {

using talatest::ArchiveDef;
using talatest::getU32;
using talatest::putU32;
using talavm::VMArchive;
using talavm::VMArchiveEntry;
using talavm::VMArchiveNode;
using talavm::VMImage;
using talavm::VMImageList;

// Builds a bare image header over zeros. The buffer is never shorter than 16 bytes, so a header
// can be written even when `totalSize` claims less.
std::vector<uint8_t> emptyImage(uint32_t totalSize) {
  // Word 8 still holds the requested `totalSize`, so a value below 16 reaches isValid() rather
  // than being rounded up with the buffer.
  std::vector<uint8_t> bytes(totalSize < 16 ? 16 : totalSize, 0);
  putU32(bytes, 0, 0x4E494258);
  bytes[4] = 0x34;
  bytes[5] = 0x12;
  bytes[6] = 2;
  putU32(bytes, 8, totalSize);
  return bytes;
}

TEST(VMImageTest, HeaderTestChecksEveryField) {
  struct Case {
    const char* what;
    uint32_t offset;
    uint8_t value;
    bool valid;
  };
  // Each case changes one byte of a valid 64-byte header. Only "untouched" (which rewrites byte 0
  // with 'X') must stay valid; every other change must fail, including total sizes of 0 and 15.
  const Case cases[] = {
      {"untouched", 0, 'X', true},   {"magic", 3, 'X', false},   {"mark low", 4, 0x35, false},
      {"mark high", 5, 0x13, false}, {"version 1", 6, 1, false}, {"version 3", 6, 3, false},
      {"reserved", 7, 1, false},     {"total 15", 8, 15, false}, {"total 0", 8, 0, false},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = emptyImage(64);
    bytes[c.offset] = c.value;
    EXPECT_EQ(VMImage(bytes.data(), bytes.size()).isValid(), c.valid) << c.what;
  }
  // A null buffer must fail even when a length is given.
  EXPECT_FALSE(VMImage(nullptr, 64).isValid());
}

TEST(VMImageTest, ShortBufferFailsTheHeaderTest) {
  std::vector<uint8_t> bytes = emptyImage(16);
  EXPECT_TRUE(VMImage(bytes.data(), 16).isValid());
  // A 16-byte header needs all 16 bytes: with 15 the header test fails.
  EXPECT_FALSE(VMImage(bytes.data(), 15).isValid());
}

// Positions 0 to 15 fall inside the header and resolve to null. 16 up to the total size, including
// the end itself, resolve to a pointer into the buffer.
TEST(VMImageTest, ReferencesResolveFrom16UpToTheTotalSize) {
  std::vector<uint8_t> bytes = emptyImage(64);
  const VMImage image(bytes.data(), bytes.size());
  EXPECT_EQ(image.resolve(0), nullptr);
  EXPECT_EQ(image.resolve(15), nullptr);
  EXPECT_EQ(image.resolve(16), bytes.data() + 16);
  EXPECT_EQ(image.resolve(64), bytes.data() + 64);  // the end itself is a valid position
  EXPECT_EQ(image.resolve(65), nullptr);
  // ...but nothing can be read there.
  uint32_t word;
  // A 4-byte read needs all 4 bytes in the image: 60 reads bytes 60..63, while 61 would reach byte
  // 64.
  EXPECT_TRUE(image.readU32(60, &word));
  EXPECT_FALSE(image.readU32(61, &word));
  EXPECT_FALSE(image.readU32(64, &word));
}

// The header claims 4096 bytes, but only 40 exist. limit() takes the smaller real length, while
// totalSize() still reports the header's value.
TEST(VMImageTest, ReadsStopAtTheRealLengthWhenTheHeaderClaimsMore) {
  std::vector<uint8_t> bytes = emptyImage(4096);
  const VMImage image(bytes.data(), 40);
  EXPECT_EQ(image.limit(), 40u);
  EXPECT_EQ(image.totalSize(), 4096u);
  EXPECT_NE(image.resolve(40), nullptr);
  EXPECT_EQ(image.resolve(41), nullptr);
  uint32_t word;
  EXPECT_TRUE(image.readU32(36, &word));
  EXPECT_FALSE(image.readU32(37, &word));
}

// A string reference points at an unread length word; its text starts 4 bytes later and must end
// with a NUL before the image ends.
TEST(VMImageTest, StringsNeedTheirNulInsideTheImage) {
  std::vector<uint8_t> bytes = emptyImage(32);
  bytes[20] = 'a';
  bytes[21] = 'b';
  bytes[22] = 0;
  const VMImage image(bytes.data(), bytes.size());
  ASSERT_NE(image.string(16), nullptr);
  EXPECT_STREQ(image.string(16), "ab");
  for (uint32_t i = 20; i < 32; ++i) bytes[i] = 'x';
  EXPECT_EQ(image.string(16), nullptr);  // runs to the end without a NUL
  // At 29 the unread word would cover bytes 29..32, one past the 32-byte end.
  EXPECT_EQ(image.string(29), nullptr);  // its unread word does not fit
  EXPECT_EQ(image.string(28), nullptr);  // text would start at the end
}

// A list is a count word followed by that many 4-byte items. `items` is the offset just after the
// count.
TEST(VMImageTest, ListsNeedTheirCountAndEveryItem) {
  std::vector<uint8_t> bytes = emptyImage(32);
  const VMImage image(bytes.data(), bytes.size());
  VMImageList list;
  putU32(bytes, 16, 3);  // count + 3 items = 16 bytes: 16..31
  ASSERT_TRUE(image.list(16, &list));
  EXPECT_EQ(list.count, 3u);
  EXPECT_EQ(list.items, 20u);
  putU32(bytes, 16, 4);
  EXPECT_FALSE(image.list(16, &list));
  // 0x40000001 * 4 wraps to 4 in 32 bits. Without a wider check the list would look small enough
  // to fit.
  putU32(bytes, 16, 0x40000001);  // 4 x count wraps in 32 bits
  EXPECT_FALSE(image.list(16, &list));
  putU32(bytes, 28, 0);
  EXPECT_TRUE(image.list(28, &list));  // an empty list in the last word
  // At 29 even the count word does not fit.
  EXPECT_FALSE(image.list(29, &list));
}

// Node layouts for the last-child walk. Entries: 6, so every range below stays inside the table.
ArchiveDef treeArchive(std::vector<talatest::NodeDef> nodes) {
  // Each node range in the cases below stays within these 6 entries.
  ArchiveDef archive;
  archive.nodes = std::move(nodes);
  for (int i = 0; i < 6; ++i) archive.entries.push_back({"E", {}});
  return archive;
}

TEST(VMArchiveTest, EntryEndFollowsTheChainOfLastChildren) {
  struct Case {
    const char* what;
    std::vector<talatest::NodeDef> nodes;
    bool ok;
    uint64_t end;
  };
  // The end is the sum of the two entry numbers of the node reached by repeatedly taking the last
  // child. For "last child wins", root → b gives 2 + 3 = 5. Cycles and child indices past the node
  // count must fail instead of looping.
  const std::vector<Case> cases = {
      {"leaf root", {{"", 1, 4, {}}}, true, 5},
      {"last child wins", {{"", 0, 6, {1, 2}}, {"a", 0, 6, {}}, {"b", 2, 3, {}}}, true, 5},
      {"deep chain", {{"", 0, 6, {1}}, {"a", 0, 1, {2}}, {"b", 3, 2, {}}}, true, 5},
      {"empty end node", {{"", 0, 6, {1}}, {"a", 4, 0, {}}}, true, 4},
      {"child beyond count", {{"", 0, 6, {7}}}, false, 0},
      {"self cycle", {{"", 0, 6, {0}}}, false, 0},
      {"longer cycle", {{"", 0, 6, {1}}, {"a", 0, 6, {2}}, {"b", 0, 6, {1}}}, false, 0},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> bytes = talatest::writeArchive(treeArchive(c.nodes)).bytes;
    const VMArchive archive(bytes.data(), bytes.size());
    VMArchiveNode root;
    ASSERT_TRUE(archive.node(0, &root)) << c.what;
    uint64_t end = 0;
    EXPECT_EQ(archive.entryEnd(root, &end), c.ok) << c.what;
    if (c.ok) {
      EXPECT_EQ(end, c.end) << c.what;
    }
  }
}

TEST(VMArchiveTest, ChildListMustLieInsideTheImage) {
  talatest::ArchiveImage written = talatest::writeArchive(treeArchive({{"", 0, 6, {1}}, {"a", 0, 1, {}}}));
  // The root has one child, so its child list must be read, and a null reference must make
  // entryEnd fail.
  putU32(written.bytes, written.nodeTable + 16, 0);  // child list reference of the root: null
  const VMArchive archive(written.bytes.data(), written.bytes.size());
  VMArchiveNode root;
  ASSERT_TRUE(archive.node(0, &root));
  uint64_t end;
  EXPECT_FALSE(archive.entryEnd(root, &end));
}

// Nodes stop at the node count; entries only where the bytes end, whatever the entry count says.
TEST(VMArchiveTest, NodesAreBoundedByTheirCountAndEntriesByTheBytes) {
  talatest::ArchiveImage written = talatest::writeArchive(treeArchive({{"root", 0, 6, {}}}));
  const VMArchive archive(written.bytes.data(), written.bytes.size());
  EXPECT_EQ(archive.nodeCount(), 1u);
  EXPECT_EQ(archive.entryCount(), 6u);
  VMArchiveNode node;
  ASSERT_TRUE(archive.node(0, &node));
  EXPECT_STREQ(node.name, "root");
  EXPECT_FALSE(archive.node(1, &node));
  VMArchiveEntry entry;
  EXPECT_TRUE(archive.entry(5, &entry));
  EXPECT_STREQ(entry.name, "E");
  // The entry count is 6, yet index 6 reads because the bytes after the table are long enough for
  // an 8-byte record.
  EXPECT_TRUE(archive.entry(6, &entry)) << "the bytes after the table still hold a record";
  // This is the first index whose 8-byte record would pass the end of the bytes.
  EXPECT_FALSE(archive.entry(static_cast<uint32_t>((written.bytes.size() - written.entryTable) / 8), &entry));
  EXPECT_FALSE(archive.entry(0xFFFFFFFF, &entry));
}

TEST(VMArchiveTest, TablesThatRunPastTheImageCannotBeRead) {
  talatest::ArchiveImage written = talatest::writeArchive(treeArchive({{"", 0, 6, {}}}));
  // Huge counts still let node 0 and entry 0 be read, but indices far beyond the bytes are refused
  // rather than wrapped.
  putU32(written.bytes, 20, 0x10000000);  // node count far beyond the bytes
  putU32(written.bytes, 28, 0x10000000);  // entry count likewise
  const VMArchive archive(written.bytes.data(), written.bytes.size());
  VMArchiveNode node;
  VMArchiveEntry entry;
  EXPECT_TRUE(archive.node(0, &node));
  EXPECT_FALSE(archive.node(0x0FFFFFFF, &node));
  EXPECT_TRUE(archive.entry(0, &entry));
  EXPECT_FALSE(archive.entry(0x0FFFFFFF, &entry));
}

TEST(VMArchiveTest, AnArchiveWithAFailedHeaderHasNoTables) {
  std::vector<uint8_t> bytes = talatest::writeArchive(treeArchive({{"", 0, 6, {}}})).bytes;
  // Changing the version byte fails the header test, so no tables are exposed and the node count
  // reads as 0.
  bytes[6] = 3;
  const VMArchive archive(bytes.data(), bytes.size());
  EXPECT_FALSE(archive.isValid());
  EXPECT_EQ(archive.root(), nullptr);
  EXPECT_EQ(archive.nodeTable(), nullptr);
  EXPECT_EQ(archive.entryTable(), nullptr);
  EXPECT_EQ(archive.nodeCount(), 0u);
}

TEST(VMArchiveTest, EntryModuleIsBoundedByTheArchive) {
  talatest::ModuleDef module;
  module.addClass("Game.A");
  ArchiveDef def;
  def.nodes.push_back({"", 0, 1, {}});
  def.entries.push_back({"Game.A", talatest::writeModule(module).bytes});
  talatest::ArchiveImage written = talatest::writeArchive(def);
  // The module's own total-size word, at offset 8 of its header.
  const uint32_t moduleSize = getU32(written.bytes, written.modules[0] + 8);
  {
    const VMArchive archive(written.bytes.data(), written.bytes.size());
    VMArchiveEntry entry;
    ASSERT_TRUE(archive.entry(0, &entry));
    EXPECT_TRUE(entry.module.isValid());
    EXPECT_EQ(entry.module.limit(), moduleSize);
  }
  // The archive ends inside the module: the module is readable only up to that end.
  const uint64_t cut = written.modules[0] + moduleSize - 8;
  // This cut leaves the last 8 bytes of the module outside the archive, so the module's limit
  // drops by 8 while its header is unchanged.
  const VMArchive archive(written.bytes.data(), cut);
  VMArchiveEntry entry;
  ASSERT_TRUE(archive.entry(0, &entry));
  EXPECT_EQ(entry.module.limit(), moduleSize - 8);
}

}  // namespace
