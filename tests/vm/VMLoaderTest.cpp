/*
 * Tests how the loader reads archives into modules: the archive header, the node tree that selects
 * entries, each entry's module header, and every record a module holds, from constants and imports
 * to classes, fields, functions, enum lists and base lists. ArchiveDef and ModuleDef build images
 * whose recorded offsets let a test overwrite one word and check the exact report. An archive with
 * a bad header is kept with no tables. A damaged module is refused alone, while its neighbours
 * load.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ArchiveVmFixture.h"
#include "talavm/NameHash.h"
#include "talavm/VMArchive.h"
#include "talavm/VMEnumList.h"
#include "talavm/VMField.h"
#include "talavm/VMFunction.h"
#include "talavm/VMImportSlot.h"

namespace {

using namespace talatest;
using talavm::VMModule;
using talavm::VMObjectType;
using vmtest::ArchiveVmTest;

using VMLoaderTest = ArchiveVmTest;

// The report for an archive whose header fails any check.
const char* const kInvalid = "[VMArchive Error] Invalid xdata";

// Builds one module with every record kind: a constant word and pool, two imports, a class with
// static and instance fields, exported, extern and finalizer functions and a base, a reference
// type, an enum, a struct, and an enum with no entries.
ModuleDef everyKindModule() {
  ModuleDef module;
  module.constantWord = 0x0BADF00D;
  module.constants = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
  const uint32_t base = module.importName("Game.Base");
  module.importFunction("Game.Base", "void run()");
  module.addClass("Game.Actor", kClass, kHasFinalizer)
      .field("hp", "int")
      .field("count", "uint", kStatic | kMarked)
      .function("int hp()const", kExport | kHasResult, {1, 2, 3, 4}, 3)
      .function("void jump(float)", kExtern)
      .function("void ~this()", 0, {}, 1)
      .base(base);
  module.addClass("Game.Base", kRefType);
  // Red and Crimson share the value 1, so find(1) shows which name wins; Blue checks a negative
  // value.
  module.addClass("Game.Color", kEnum).entry("Red", 1).entry("Crimson", 1).entry("Blue", -2);
  module.addClass("Game.Point", kStruct).field("x", "float").field("y", "float");
  module.addClass("Game.Empty", kEnum);
  return module;
}

TEST_F(VMLoaderTest, LoadsEveryRecordKind) {
  loadModules({everyKindModule()});
  EXPECT_TRUE(reportTexts().empty());
  ASSERT_EQ(scriptModules().size(), 1u);
  VMModule* module = scriptModules()[0];
  EXPECT_EQ(module->kind, VMModule::kScript);
  EXPECT_EQ(module->linked, 0);
  EXPECT_EQ(module->constantWord, 0x0BADF00Du);
  EXPECT_EQ(module->constants[0], 0x11);
  EXPECT_EQ(module->constants[7], 0x88);
  // Both imports get a slot, which stays zero until link.
  EXPECT_EQ(module->importCount, 2u);
  ASSERT_EQ(module->slotCount, 2u);
  EXPECT_EQ(module->slots[1].first, 0u);
  EXPECT_EQ(module->slots[1].second, 0u);
  ASSERT_EQ(module->classCount, 5u);

  const VMObjectType* actor = module->classes[0];
  EXPECT_STREQ(actor->name, "Game.Actor");
  EXPECT_EQ(actor->hash, talavm::nameHash("Game.Actor"));
  EXPECT_EQ(actor->kind, 1u);
  EXPECT_EQ(actor->flags, kHasFinalizer);
  // The size stays -1 until link lays the class out.
  EXPECT_EQ(actor->size, -1);
  ASSERT_EQ(actor->fieldCount, 2u);
  EXPECT_STREQ(actor->fields[1]->name, "count");
  EXPECT_EQ(actor->fields[1]->hash, talavm::nameHash("Game.Actor.count"));
  EXPECT_STREQ(actor->fields[1]->typeName, "uint");
  EXPECT_EQ(actor->fields[1]->flags, kStatic | kMarked);
  EXPECT_EQ(actor->fields[1]->storage, 0u);
  ASSERT_EQ(actor->functionCount, 3u);
  const talavm::VMFunction* hp = actor->functions[0];
  EXPECT_EQ(hp->module, module);
  EXPECT_STREQ(hp->name, "int hp()const");
  EXPECT_EQ(hp->hash, talavm::nameHash("Game.Actor.hp()const"));
  EXPECT_EQ(hp->flags, kExport | kHasResult);
  EXPECT_EQ(hp->isNative, 0);
  ASSERT_NE(hp->code, nullptr);
  // The body {1, 2, 3, 4} follows a four-byte head, so code[4] is its first byte.
  EXPECT_EQ(hp->code[1], 3);  // register count in the code head
  EXPECT_EQ(hp->code[4], 1);
  EXPECT_EQ(actor->functions[1]->code, nullptr);  // extern: bound at link
  EXPECT_STREQ(actor->functions[2]->name, "void ~this()");
  EXPECT_EQ(actor->baseCount, 1u);
  EXPECT_EQ(actor->bases, nullptr);  // the import indexes stay in the image until link

  const VMObjectType* color = module->classes[2];
  ASSERT_NE(color->enumList, nullptr);
  ASSERT_EQ(color->enumList->count(), 3u);
  EXPECT_STREQ(color->enumList->entry(1)->name, "Crimson");
  EXPECT_STREQ(color->enumList->find(1)->name, "Red");  // a repeated value keeps its first name
  EXPECT_STREQ(color->enumList->find(-2)->name, "Blue");
  EXPECT_EQ(color->enumList->find(7), nullptr);
  EXPECT_EQ(module->classes[4]->enumList, nullptr);  // no entries, no list

  EXPECT_EQ(module->classes[3]->kind, 6u);
  // Every class is known by its hash, the module is not linked.
  for (const char* name : {"Game.Actor", "Game.Base", "Game.Color", "Game.Point", "Game.Empty"}) {
    // Loading files each class hash against its module.
    EXPECT_EQ(core->scriptTypes().findPointer<VMModule>(talavm::nameHash(name)), module) << name;
    EXPECT_NE(type(name), nullptr) << name;
  }
  EXPECT_FALSE(core->isLinked());
}

TEST_F(VMLoaderTest, LoadClearsTheLinkedFlagOnlyWhenAModuleIsAdded) {
  ModuleDef module;
  module.addClass("Game.A");
  const std::vector<uint8_t> bytes = archiveOf({module});
  load(bytes);
  core->setLinked(true);
  // No module is added, so the linked flag survives, although the archive is still kept a second
  // time.
  load(bytes);  // the same archive again: every entry is known
  EXPECT_TRUE(core->isLinked());
  EXPECT_EQ(core->archives().count(), 2u);
  EXPECT_EQ(scriptModules().size(), 1u);
}

TEST_F(VMLoaderTest, ModuleWithoutImportsHasNoSlots) {
  ModuleDef module;
  module.addClass("Game.A");
  loadModules({module});
  ASSERT_EQ(scriptModules().size(), 1u);
  EXPECT_EQ(scriptModules()[0]->slotCount, 0u);
  EXPECT_EQ(scriptModules()[0]->slots, nullptr);
}

TEST_F(VMLoaderTest, LinkerFlagsInTheImageAreIgnored) {
  ModuleDef module;
  // The image flags 0x0F come back as only kNoLayout and kHasFinalizer.
  module.addClass("Game.A", kClass, 0x0F);
  loadModules({module});
  EXPECT_EQ(type("Game.A")->flags, kNoLayout | kHasFinalizer);
}

TEST_F(VMLoaderTest, EveryBadHeaderFieldIsReportedAndAddsNothing) {
  struct Case {
    const char* what;
    uint32_t offset;
    uint8_t value;
  };
  // Byte offsets into the archive header; a total size of 15 is shorter than any whole archive.
  const Case cases[] = {
      {"magic", 0, 'Y'}, {"mark", 4, 0x35}, {"version", 6, 1}, {"reserved", 7, 1}, {"total size", 8, 15}};
  ModuleDef module;
  module.addClass("Game.A");
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = archiveOf({module});
    // The total size is a 32-bit word; the other fields are overwritten one byte at a time.
    if (c.offset == 8)
      putU32(bytes, 8, c.value);
    else
      bytes[c.offset] = c.value;
    resetVm();
    load(bytes);
    EXPECT_EQ(reportTexts(), std::vector<std::string>{kInvalid}) << c.what;
    ASSERT_EQ(core->archives().count(), 1u) << c.what;  // kept, with no tables
    EXPECT_EQ(core->archives()[0]->nodeTable(), nullptr) << c.what;
    EXPECT_TRUE(scriptModules().empty()) << c.what;
    // A bad header is reported, but it does not set the core error flag.
    EXPECT_FALSE(core->hasError()) << c.what;
  }
}

TEST_F(VMLoaderTest, RootMarkBytesAreNotChecked) {
  ModuleDef module;
  module.addClass("Game.A");
  std::vector<uint8_t> bytes = archiveOf({module});
  // The four bytes at 16 can hold anything without a report.
  putU32(bytes, 16, 0xFFFFFFFF);
  load(bytes);
  EXPECT_TRUE(reportTexts().empty());
  EXPECT_EQ(scriptModules().size(), 1u);
}

TEST_F(VMLoaderTest, NodeCountZeroLoadsNothingSilently) {
  ModuleDef module;
  module.addClass("Game.A");
  std::vector<uint8_t> bytes = archiveOf({module});
  // A node count of zero at 20 ends the load with nothing read and nothing reported.
  putU32(bytes, 20, 0);
  load(bytes);
  EXPECT_TRUE(reportTexts().empty());
  EXPECT_TRUE(scriptModules().empty());
}

// Builds an archive with a single root node covering all entries in order, each entry a module
// holding one class of the given name.
ArchiveDef namedEntries(const std::vector<std::pair<std::string, std::string>>& entries) {
  ArchiveDef archive;
  archive.nodes.push_back({"", 0, static_cast<uint32_t>(entries.size()), {}});
  for (const auto& [entryName, className] : entries) {
    ModuleDef module;
    module.addClass(className);
    archive.entries.push_back({entryName, writeModule(module).bytes});
  }
  return archive;
}

TEST_F(VMLoaderTest, DuplicateEntryNamesLoadOnceWhenTheNameIsAClassOfTheModule) {
  // The second Game.A entry is skipped because its name matches a class of the module already
  // loaded, so only two modules come out.
  load(writeArchive(namedEntries({{"Game.A", "Game.A"}, {"Game.A", "Game.A"}, {"Game.B", "Game.B"}})).bytes);
  ASSERT_EQ(scriptModules().size(), 2u);
  EXPECT_STREQ(scriptModules()[1]->classes[0]->name, "Game.B");
}

TEST_F(VMLoaderTest, EntryNamedAfterNoneOfItsClassesIsNeverRecognised) {
  // Pack matches no class, so both copies load and both file Game.A.
  load(writeArchive(namedEntries({{"Pack", "Game.A"}, {"Pack", "Game.A"}})).bytes);
  ASSERT_EQ(scriptModules().size(), 2u);
  // The later module takes the class hash over.
  EXPECT_EQ(core->scriptTypes().findPointer<VMModule>(talavm::nameHash("Game.A")), scriptModules()[1]);
}

TEST_F(VMLoaderTest, OnlyEntriesUpToTheEndOfTheLastChildChainLoad) {
  ArchiveDef archive = namedEntries({{"Game.A", "Game.A"}, {"Game.B", "Game.B"}, {"Game.C", "Game.C"}});
  // Node x claims three entries, yet only two load, matching node y, the last child; Game.C in the
  // third entry never loads.
  archive.nodes = {{"", 0, 0, {1, 2}}, {"x", 0, 3, {}}, {"y", 0, 2, {}}};
  load(writeArchive(archive).bytes);
  ASSERT_EQ(scriptModules().size(), 2u);
  EXPECT_EQ(type("Game.C"), nullptr);
}

TEST_F(VMLoaderTest, BrokenNodeTreesAreReportedAndLoadNothing) {
  struct Case {
    const char* what;
    std::vector<NodeDef> nodes;
    uint32_t claimedNodeCount = 0;  // written over the root's count when not 0
  };
  // No tree here can be walked: one has a child that leads back up, and another has a child index
  // past the node count.
  const std::vector<Case> cases = {
      {"cycle", {{"", 0, 1, {1}}, {"a", 0, 1, {0}}}},
      {"child beyond the node count", {{"", 0, 1, {5}}}},
      // The chain is cut after as many nodes as the bytes hold, not after four billion steps.
      {"cycle under a root claiming 2^32 - 1 nodes", {{"", 0, 1, {0}}}, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    ArchiveDef archive = namedEntries({{"Game.A", "Game.A"}});
    archive.nodes = c.nodes;
    resetVm();
    std::vector<uint8_t> bytes = writeArchive(archive).bytes;
    // Overwrites the root's node count word.
    if (c.claimedNodeCount != 0) putU32(bytes, talavm::VMArchive::kRoot + 4, c.claimedNodeCount);
    load(std::move(bytes));
    EXPECT_EQ(reportTexts(), std::vector<std::string>{"[VMArchive Error] Cannot read the node tree"})
        << c.what;
    EXPECT_TRUE(scriptModules().empty()) << c.what;
  }
}

// The root's entry count names entries for diagnostics only: the walk follows the node tree and stops
// where the bytes end.
TEST_F(VMLoaderTest, TheRootsEntryCountDoesNotCutTheWalk) {
  for (uint32_t claimed : {0u, 1u}) {
    ArchiveDef archive = namedEntries({{"Game.A", "Game.A"}, {"Game.B", "Game.B"}});
    resetVm();
    std::vector<uint8_t> bytes = writeArchive(archive).bytes;
    // Sets the root's entry count at kRoot + 12 to 0, then to 1; both modules load either way.
    putU32(bytes, talavm::VMArchive::kRoot + 12, claimed);
    load(std::move(bytes));
    EXPECT_TRUE(reportTexts().empty()) << claimed;
    EXPECT_EQ(scriptModules().size(), 2u) << claimed;
  }
}

TEST_F(VMLoaderTest, AWalkPastTheBytesEndsWithAReport) {
  ArchiveDef archive = namedEntries({{"Game.A", "Game.A"}, {"Game.B", "Game.B"}});
  // The root claims 2^32 - 1 entries, so the walk runs on until an entry lies beyond the bytes.
  archive.nodes[0].entryCount = 0xFFFFFFFF;
  const ArchiveImage written = writeArchive(archive);
  // Entries are 8 bytes each from entryTable, so the first one that cannot be read whole has this
  // index; 40 bytes left after the table would give 5.
  const uint64_t firstUnreadable = (written.bytes.size() - written.entryTable) / 8;
  load(written.bytes);
  ASSERT_FALSE(reportTexts().empty());
  EXPECT_EQ(reportTexts().back(), "[VMArchive Error] Cannot read entry " + std::to_string(firstUnreadable));
  // Entries read before the failure stay loaded.
  ASSERT_GE(scriptModules().size(), 2u);
  EXPECT_STREQ(scriptModules()[0]->classes[0]->name, "Game.A");
  EXPECT_STREQ(scriptModules()[1]->classes[0]->name, "Game.B");
}

TEST_F(VMLoaderTest, ModuleWhoseHeaderFailsIsRefused) {
  ArchiveDef archive = namedEntries({{"Game.A", "Game.A"}, {"Game.B", "Game.B"}});
  archive.entries[0].module[6] = 9;  // version
  // Only Game.A is refused; Game.B after it still loads.
  load(writeArchive(archive).bytes);
  EXPECT_EQ(reportTexts(), std::vector<std::string>{"[VMArchive Error] Invalid xdata of module 'Game.A'"});
  ASSERT_EQ(scriptModules().size(), 1u);
  EXPECT_STREQ(scriptModules()[0]->classes[0]->name, "Game.B");
}

TEST_F(VMLoaderTest, ArchiveCutShortLoadsOnlyWhatLiesWhole) {
  ArchiveDef archive = namedEntries({{"Game.A", "Game.A"}, {"Game.B", "Game.B"}});
  const ArchiveImage written = writeArchive(archive);
  // The real length ends inside the second module; its header still claims the whole size.
  load(written.bytes, written.modules[1] + 48);
  EXPECT_EQ(reportTexts(),
            std::vector<std::string>{"[VMArchive Error] Cannot read the class list of module 'Game.B'"});
  ASSERT_EQ(scriptModules().size(), 1u);
  EXPECT_STREQ(scriptModules()[0]->classes[0]->name, "Game.A");
}

// Each case damages one part of a module; the module is refused with a report naming the part.
TEST_F(VMLoaderTest, DamagedModulePartsRefuseTheModule) {
  ModuleDef def = everyKindModule();
  const ModuleImage good = writeModule(def);
  const ClassLayout& actor = good.classes[0];
  const ClassLayout& color = good.classes[2];
  struct Case {
    const char* part;
    uint32_t offset;
    uint32_t value;
  };
  // The module length; many cases aim a pointer at it or just before it, so the record would run
  // past the end.
  const uint32_t end = static_cast<uint32_t>(good.bytes.size());
  // Each case names the part it breaks, the word to overwrite and its value: a pointer at or near
  // the end, a count too large to fit, or a total size of 24 that cuts the root.
  const Case cases[] = {
      {"module root", 8, 24},  // total size cuts the root
      {"constant pool", 20, end - 2},
      {"import list", good.importList, 0x10000000},
      {"class list", 28, 4},
      {"class record", good.classList + 4, end - 10},
      {"class name", actor.record, end},
      {"field list", actor.fieldList, 0x40000000},
      {"field record", actor.fieldList + 4, 0},
      {"field name", actor.fields[0] + 8, 1},
      {"function list", actor.record + 12, end + 1},
      {"function record", actor.functionList + 8, end - 12},
      {"function name", actor.functions[0], 0xFFFFFFFF},
      {"code block", actor.functions[0] + 8, end - 3},
      {"enum list", color.enumList, 0x20000000},
      {"enum entry", color.enumList + 4, end - 4},
      {"enum entry name", color.enumEntries[0], 3},
      {"base list", actor.baseList, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    ArchiveDef archive;
    archive.nodes.push_back({"", 0, 1, {}});
    archive.entries.push_back({"Game.Actor", good.bytes});
    // Writes the 32-bit value at the module-relative offset, on this case's copy of the good
    // image.
    putU32(archive.entries[0].module, c.offset, c.value);
    resetVm();
    load(writeArchive(archive).bytes);
    EXPECT_EQ(reportTexts(), std::vector<std::string>{std::string("[VMArchive Error] Cannot read the ") +
                                                      c.part + " of module 'Game.Actor'"})
        << c.part;
    EXPECT_TRUE(scriptModules().empty()) << c.part;
  }
}

TEST_F(VMLoaderTest, StringsMustEndInsideTheModule) {
  ModuleDef def;
  def.addClass("Game.A");
  ModuleImage image = writeModule(def);
  // Point the class name at the last word of the module: its text would start where the module ends.
  const uint32_t last = static_cast<uint32_t>(image.bytes.size()) - 4;
  // The first word of the class record is its name pointer.
  putU32(image.bytes, image.classes[0].record, last);
  ArchiveDef archive;
  archive.nodes.push_back({"", 0, 1, {}});
  archive.entries.push_back({"Game.A", image.bytes});
  ArchiveImage written = writeArchive(archive);
  // Text follows the module in the archive, but the module ends first.
  written.bytes.insert(written.bytes.end(), {'A', 'A', 0, 0});
  // The archive's total size at 8 is updated to cover the added bytes, so the header check still
  // passes.
  putU32(written.bytes, 8, static_cast<uint32_t>(written.bytes.size()));
  load(written.bytes);
  EXPECT_EQ(reportTexts(),
            std::vector<std::string>{"[VMArchive Error] Cannot read the class name of module 'Game.A'"});
}

}  // namespace
