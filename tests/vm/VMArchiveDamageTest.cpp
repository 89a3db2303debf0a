#include <gtest/gtest.h>

#include <map>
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

// What overwriting one word must do, for each value tried in turn: 0, 15, 16, size - 1, size,
// size + 1, 0x7FFFFFFF and 0xFFFFFFFF, where size is the archive's. R: refused with a report (at load
// or at link); L: loads and links without a report.
constexpr const char* kRefused = "RRRRRRRR";
constexpr const char* kLoads = "LLLLLLLL";
// A reference to a text or a list that 16 turns into the image's root: read there as a short text or
// an empty list, which nothing needs.
constexpr const char* kRefOr16 = "RRLRRRRR";
// A count that 0 empties harmlessly and any other value runs past the records.
constexpr const char* kZeroOnly = "LRRRRRRR";
// The total size of a module image: up to 16 nothing fits; above its bytes the archive's bound holds.
constexpr const char* kModuleSize = "RRRLLLLL";
// Function flags: refused once the value sets the extern bit (no extern table is given).
constexpr const char* kFunctionFlags = "LLLRRRRR";

// The expectation for every word of the sample, with what the word is.
class WordRoles {
public:
  explicit WordRoles(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

  void word(uint32_t at, const char* outcomes, const std::string& what) {
    EXPECT_TRUE(roles_.emplace(at, Role{outcomes, what}).second) << what << " at " << at << " named twice";
  }
  // A string: the unread length word, then its text, whose words all expect `text` (the last one
  // `last`).
  void string(uint32_t at, const char* text, const std::string& what, const char* last = nullptr) {
    word(at, kLoads, what + ": unread length");
    const uint32_t words = textWords(at);
    for (uint32_t i = 0; i < words; ++i) word(at + 4 + 4 * i, last && i + 1 == words ? last : text, what + ": text");
  }
  uint32_t u32(uint32_t at) const { return getU32(bytes_, at); }
  // The text of the string at `at`, and the words it fills with its NUL and padding.
  std::string text(uint32_t at) const { return reinterpret_cast<const char*>(&bytes_[at + 4]); }
  uint32_t textWords(uint32_t at) const { return static_cast<uint32_t>(text(at).size() + 4) / 4; }

  struct Role {
    std::string outcomes;
    std::string what;
  };
  const Role* at(uint32_t offset) const {
    auto it = roles_.find(offset);
    return it == roles_.end() ? nullptr : &it->second;
  }

private:
  const std::vector<uint8_t>& bytes_;
  std::map<uint32_t, Role> roles_;
};

// How the sample's classes are used: damage to what something else needs cannot link.
struct ClassUse {
  const char* hash;          // Base and Actor are imported, Color and Pair are field types
  const char* kind;          // a size is needed for a base, an instance or a struct field
  const char* functionList;  // reference and count: Base.run() is imported
  const char* functionCount;
};

class VMArchiveDamageTest : public vmtest::ArchiveVmTest {
protected:
  struct Sample {
    ArchiveImage archive;
    std::vector<ModuleImage> modules;
  };

  static Sample sampleWithLayout() {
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

    Sample sample;
    ArchiveDef archive;
    archive.nodes.push_back({"", 0, 2, {}});
    for (const ModuleDef& m : {module, other}) {
      sample.modules.push_back(writeModule(m));
      archive.entries.push_back({m.classes.front().name, sample.modules.back().bytes});
    }
    sample.archive = writeArchive(archive);
    return sample;
  }
  static std::vector<uint8_t> sample() { return sampleWithLayout().archive.bytes; }

  // Names every word of the sample with its expectation.
  static void nameWords(const Sample& sample, WordRoles& roles) {
    const ArchiveImage& a = sample.archive;
    roles.word(0, kRefused, "archive magic");
    roles.word(4, kRefused, "archive mark, version and reserved byte");
    // Smaller than the bytes cuts the last module; larger is bounded by the bytes there are.
    roles.word(8, "RRRRLLLL", "archive total size");
    roles.word(12, kLoads, "archive header: unread");
    roles.word(16, kLoads, "root mark bytes: compared, never enforced");
    roles.word(20, kLoads, "node count: 0 loads nothing, more than there are reads only node 0");
    roles.word(24, kRefused, "node table");
    roles.word(28, kLoads, "entry count: for diagnostics only");
    roles.word(32, kRefused, "entry table");
    roles.word(a.nodeTable, kLoads, "root node: name, resolved but not used");
    roles.string(roles.u32(a.nodeTable), kLoads, "root node name");
    roles.word(a.nodeTable + 4, kZeroOnly, "root node: entry count");
    roles.word(a.nodeTable + 8, kZeroOnly, "root node: first entry");
    roles.word(a.nodeTable + 12, kZeroOnly, "root node: child count");
    roles.word(a.nodeTable + 16, kLoads, "root node: child list, unread without children");
    for (uint32_t i = 0; i < sample.modules.size(); ++i) {
      const uint32_t entry = a.entryTable + 8 * i;
      roles.word(entry, kRefOr16, "entry name");
      roles.word(entry + 4, kRefused, "entry module image");
      // The entry name only tells a module already loaded; any text loads the module.
      const uint32_t name = roles.u32(entry);
      roles.string(name, kLoads, "entry name");
      for (uint32_t pad = name + 4 + 4 * roles.textWords(name); pad < a.modules[i]; pad += 4)
        roles.word(pad, kLoads, "padding before a module image");
      nameModuleWords(a.modules[i], sample.modules[i], i == 0, roles);
    }
  }

  // `needed`: the first module, whose imports, classes and functions the sample links against.
  static void nameModuleWords(uint32_t at, const ModuleImage& m, bool needed, WordRoles& roles) {
    const char* list = needed ? kRefused : kRefOr16;
    const char* count = needed ? kRefused : kZeroOnly;
    roles.word(at, kRefused, "module magic");
    roles.word(at + 4, kRefused, "module mark, version and reserved byte");
    roles.word(at + 8, kModuleSize, "module total size");
    roles.word(at + 12, kLoads, "module header: unread");
    roles.word(at + 16, kLoads, "module root: unread");
    roles.word(at + 20, kRefOr16, "constant pool");
    roles.word(at + 24, list, "import list");
    roles.word(at + 28, list, "class list");
    roles.word(at + m.constantPool - 4, kLoads, "padding before the pool word");
    roles.word(at + m.constantPool, kLoads, "pool word: kept, never read");
    for (uint32_t w = m.constantPool + 4; w < m.importList; w += 4)
      roles.word(at + w, kLoads, "constants: no code reads them");
    roles.word(at + m.importList, count, "import count");
    for (uint32_t i = 0; i < roles.u32(at + m.importList); ++i)
      roles.word(at + m.importList + 4 + 4 * i, kRefused, "import hash");
    roles.word(at + m.classList, count, "class count");
    for (uint32_t i = 0; i < m.classes.size(); ++i) {
      roles.word(at + m.classList + 4 + 4 * i, kRefused, "class record");
      nameClassWords(at, m.classes[i], roles);
    }
  }

  static void nameClassWords(uint32_t at, const ClassLayout& c, WordRoles& roles) {
    static const std::map<std::string, ClassUse> kUses = {
        {"Game.Base", {kRefused, kRefused, kRefused, kRefused}},
        {"Game.Actor", {kRefused, kRefused, kRefOr16, kZeroOnly}},
        {"Game.Color", {kRefused, kLoads, kRefOr16, kZeroOnly}},
        {"Game.Pair", {kRefused, kRefused, kRefOr16, kZeroOnly}},
        {"Game.Other", {kLoads, kLoads, kRefOr16, kZeroOnly}},
    };
    const uint32_t record = at + c.record;
    const std::string name = roles.text(at + roles.u32(record));
    const ClassUse& use = kUses.at(name);
    roles.word(record, kRefOr16, name + ": name");
    roles.string(at + roles.u32(record), kLoads, name + " name");
    roles.word(record + 4, use.hash, name + ": hash");
    roles.word(record + 8, kRefOr16, name + ": field list");
    roles.word(record + 12, use.functionList, name + ": function list");
    roles.word(record + 16, c.enumList ? "LRLRRRRR" : kLoads, name + ": enum list, 0 for none");
    roles.word(record + 20, c.baseList ? kRefOr16 : kLoads, name + ": base list");
    roles.word(record + 24, use.kind, name + ": kind and flags");

    roles.word(at + c.fieldList, kZeroOnly, name + ": field count");
    for (uint32_t i = 0; i < c.fields.size(); ++i) {
      const uint32_t field = at + c.fields[i];
      roles.word(at + c.fieldList + 4 + 4 * i, kRefused, name + ": field record");
      roles.word(field, kRefOr16, name + ": field name");
      roles.word(field + 4, kLoads, name + ": field hash, imported by no code");
      roles.word(field + 8, kRefused, name + ": field type");
      roles.word(field + 12, kLoads, name + ": field flags");
      roles.string(at + roles.u32(field), kLoads, name + " field name");
      // The type's text must name a type; cut before "[3]", "Game.Pair[2][3]" still does.
      const uint32_t type = at + roles.u32(field + 8);
      roles.string(type, kRefused, name + " field type", roles.text(type) == "Game.Pair[2][3]" ? kZeroOnly : nullptr);
    }

    roles.word(at + c.functionList, use.functionCount, name + ": function count");
    for (uint32_t i = 0; i < c.functions.size(); ++i) {
      const uint32_t function = at + c.functions[i];
      const std::string declaration = roles.text(at + roles.u32(function));
      roles.word(at + c.functionList + 4 + 4 * i, kRefused, name + ": function record");
      roles.word(function, kRefOr16, name + ": declaration");
      roles.word(function + 4, declaration == "void run()" ? kRefused : kLoads, name + ": function hash");
      roles.word(function + 8, kRefused, name + ": code");
      roles.word(function + 12, kFunctionFlags, name + ": function flags");
      roles.string(at + roles.u32(function), kLoads, name + " declaration");
      roles.word(at + c.codeBlocks[i], kLoads, name + ": code head, any register count");
      roles.word(at + c.codeBlocks[i] + 4, kRefused, name + ": the one instruction");
    }

    if (c.enumList) {
      roles.word(at + c.enumList, kZeroOnly, name + ": enum entry count");
      for (uint32_t i = 0; i < c.enumEntries.size(); ++i) {
        const uint32_t entry = at + c.enumEntries[i];
        roles.word(at + c.enumList + 4 + 4 * i, kRefused, name + ": enum entry");
        roles.word(entry, kRefOr16, name + ": enum entry name");
        roles.word(entry + 4, kLoads, name + ": enum value");
        roles.string(at + roles.u32(entry), kLoads, name + " enum entry name");
      }
    }
    if (c.baseList) {
      roles.word(at + c.baseList, kZeroOnly, name + ": base count");
      for (uint32_t i = 0; i < roles.u32(at + c.baseList); ++i)
        roles.word(at + c.baseList + 4 + 4 * i, kZeroOnly, name + ": base import index (0 is the one it holds)");
    }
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

TEST_F(VMArchiveDamageTest, EveryWordOverwrittenIsRefusedOrLinksAsItsPartSays) {
  const Sample layout = sampleWithLayout();
  const std::vector<uint8_t>& good = layout.archive.bytes;
  const uint32_t size = static_cast<uint32_t>(good.size());
  WordRoles roles(good);
  nameWords(layout, roles);
  const uint32_t values[] = {0, 15, 16, size - 1, size, size + 1, 0x7FFFFFFF, 0xFFFFFFFF};
  for (uint32_t at = 0; at + 4 <= size; at += 4) {
    const WordRoles::Role* role = roles.at(at);
    ASSERT_NE(role, nullptr) << "word " << at << " is named by no part";
    std::string outcomes;
    for (uint32_t value : values) {
      std::vector<uint8_t> bytes = good;
      putU32(bytes, at, value);
      const std::string what = "word " + std::to_string(at) + " = " + std::to_string(value);
      const bool linked = loadAndLink(std::move(bytes), size, what);
      outcomes += linked && reportTexts().empty() ? 'L' : 'R';
    }
    EXPECT_EQ(outcomes, role->outcomes) << "word " << at << ", " << role->what;
  }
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
