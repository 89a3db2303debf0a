/*
 * Exercises VMCore::link on modules built with ModuleDef and loaded through the archive fixture:
 * field layout and type sizes, resolution of each module's import slots, base lists,
 * self-containing structs, extern tables and module hooks, storage for statics, and the reports
 * written for misses. Each test builds its modules, calls loadModules and then link, and inspects
 * types, import slots and reportTexts. A failed link leaves the core's error flag set, and that
 * flag refuses later links. Tests that loop over failing cases therefore call resetVm before each
 * one.
 */
#include <gtest/gtest.h>

#include "ArchiveVmFixture.h"
#include "talavm/NameHash.h"
#include "talavm/VMExternTable.h"
#include "talavm/VMField.h"
#include "talavm/VMFunction.h"
#include "talavm/VMImportSlot.h"
#include "talavm/VMOpcode.h"
#include "talavm/VMTypeName.h"

namespace {

using namespace talatest;
using talavm::VMModule;
using talavm::VMObjectType;

class VMLinkerTest : public vmtest::ArchiveVmTest {
protected:
  // The final true keeps a miss quiet; SizeOfReportsNamesWithoutASize shows that the same call
  // with false adds a report.
  int64_t offsetOf(const char* member) { return core->offsetOf(talavm::nameHash(member), {}, true); }
  int64_t sizeOf(const char* name, bool asField = false) { return core->sizeOf(name, asField, {}, true); }
  // Returns the import slot at index of the module at position module in load order; first and
  // second are the two words the linker fills.
  const talavm::VMImportSlot& slot(uint32_t module, uint32_t index) {
    return scriptModules()[module]->slots[index];
  }
  template <class T>
  static uint64_t word(T* pointer) {
    return reinterpret_cast<uintptr_t>(pointer);
  }
};

// Does nothing; only its address is registered or bound and then compared.
void nativeThunk(talavm::VMCallContext*) {}

TEST_F(VMLinkerTest, LaysOutFieldsAtMultiplesOf8) {
  ModuleDef module;
  module.addClass("Game.Empty");
  module.addClass("Game.OneFloat").field("f", "float");
  // Every field starts at a multiple of 8, as the offsets checked below record.
  module.addClass("Game.Mixed")
      .field("f", "float")
      .field("counts", "int[2]")
      .field("total", "int", kStatic)  // a variable: takes no room
      .field("refs", "object[3]")
      .field("other", "Game.Empty")  // a class: a reference
      .field("name", "string");
  module.addClass("Game.Pair", kStruct).field("a", "int").field("b", "int");
  module.addClass("Game.Grid", kStruct).field("cells", "Game.Pair[3][4]");
  // With kNoLayout the type gets no size, and its field becomes a variable.
  module.addClass("Game.Statics", kClass, kNoLayout).field("x", "int");
  // An enum's entries are variables rather than laid-out fields.
  module.addClass("Game.Color", kEnum).field("Red", "Game.Color").entry("Red", 0);
  loadModules({module});
  ASSERT_TRUE(core->link(nullptr));
  EXPECT_TRUE(reportTexts().empty());

  struct Member {
    const char* name;
    int64_t offset;
  };
  // Game.Mixed traced: f takes 0 to 8, int[2] is 16 bytes so counts ends at 24, refs is 24 bytes
  // ending at 48, the class reference other is 8 ending at 56, and name ends at 64.
  const Member members[] = {{"Game.OneFloat.f", 0},  {"Game.Mixed.f", 0},      {"Game.Mixed.counts", 8},
                            {"Game.Mixed.refs", 24}, {"Game.Mixed.other", 48}, {"Game.Mixed.name", 56},
                            {"Game.Pair.b", 8},      {"Game.Grid.cells", 0},   {"Game.Mixed.total", -1},
                            {"Game.Statics.x", -1},  {"Game.Color.Red", -1}};
  for (const Member& m : members) EXPECT_EQ(offsetOf(m.name), m.offset) << m.name;

  struct Size {
    const char* name;
    int64_t size;
  };
  // Array sizes use an 8-byte stride: int[3] is 24, and Game.Grid holds 3 * 4 = 12 Pairs of 16
  // bytes, giving 192.
  const Size sizes[] = {{"Game.Empty", 8}, {"Game.OneFloat", 8}, {"Game.Mixed", 64},
                        {"Game.Pair", 16}, {"Game.Grid", 192},   {"Game.Color", 4},
                        {"int[3]", 24},    {"object[3]", 24},    {"Game.Pair[2]", 32}};
  for (const Size& s : sizes) EXPECT_EQ(sizeOf(s.name), s.size) << s.name;
  EXPECT_EQ(type("Game.Mixed")->size, 64);  // classes keep their instance size
  EXPECT_EQ(type("Game.Pair")->size, -1);   // structs only in the size map
  // As a field type, a class counts as an 8-byte reference and int as 4 bytes, although int array
  // elements take 8.
  EXPECT_EQ(sizeOf("Game.Mixed", true), 8);
  EXPECT_EQ(sizeOf("int", true), 4);
  // Variables: statics of laid-out types, and every field of a type without layout.
  for (const char* name : {"Game.Mixed.total", "Game.Statics.x", "Game.Color.Red"}) {
    EXPECT_NE(core->findVariable(talavm::nameHash(name), {}, true), nullptr) << name;
  }
  EXPECT_EQ(type("Game.Statics")->size, -1);
}

// Game.A is declared first but needs Game.B's size, so link lays out B on demand: three ints make
// 24, tail sits at 24 and A ends at 32. B then stays marked prepared, and its exported function is
// still filed.
TEST_F(VMLinkerTest, StructFieldIsLaidOutFirstAndOnlyOnce) {
  ModuleDef module;
  module.addClass("Game.A", kStruct).field("b", "Game.B").field("tail", "int");
  module.addClass("Game.B", kStruct)
      .field("x", "int")
      .field("y", "int")
      .field("z", "int")
      .function("void f()", kExport, {}, 1);
  loadModules({module});
  ASSERT_TRUE(core->link(nullptr));
  EXPECT_EQ(sizeOf("Game.B"), 24);
  EXPECT_EQ(offsetOf("Game.A.tail"), 24);
  EXPECT_EQ(sizeOf("Game.A"), 32);
  EXPECT_TRUE(type("Game.B")->flags & talavm::kTypePrepared);
  EXPECT_NE(core->findFunctionByHash(functionHash("Game.B", "void f()"), nullptr, {}, true), nullptr);
}

TEST_F(VMLinkerTest, NativeStructFieldTakesItsRegisteredSize) {
  core->registerStruct("Zem.Vector2", 8);
  core->registerRawptr("B2dw.Body", 8);
  ModuleDef module;
  // Three registered 8-byte Vector2 take 24 bytes, the rawptr body takes 8 at 24, and p takes 8 at
  // 32, so the class ends at 40.
  module.addClass("Game.A").field("v", "Zem.Vector2[3]").field("body", "B2dw.Body").field("p", "Zem.Vector2");
  loadModules({module});
  ASSERT_TRUE(core->link(nullptr));
  EXPECT_EQ(offsetOf("Game.A.body"), 24);
  EXPECT_EQ(offsetOf("Game.A.p"), 32);
  EXPECT_EQ(sizeOf("Game.A"), 40);
}

TEST_F(VMLinkerTest, ParseArrayCount) {
  // The count is the product of every bracket, as in 2 * 3 * 4 = 24. An empty or non-numeric
  // bracket, no bracket at all, or a count or product that does not fit gives -1.
  const std::pair<const char*, int64_t> cases[] = {
      {"T[3][4]", 12},
      {"T[5]", 5},
      {"T[]", -1},
      {"T[x]", -1},
      {"T", -1},
      {"T[2][3][4]", 24},
      {"T[4294967296][4294967296]", -1},  // the product does not fit
      {"T[99999999999999999999]", -1},
  };
  for (const auto& [name, count] : cases) EXPECT_EQ(talavm::parseArrayCount(name), count) << name;
}

TEST_F(VMLinkerTest, SizeOfReportsNamesWithoutASize) {
  core->registerFunction("Zem.Math", "float sin(float)", &nativeThunk);
  struct Case {
    const char* name;
    const char* report;
  };
  // Each miss is reported once. An array reports its element name when the element is unknown, and
  // the whole name when the bracket is bad or the count times 8 bytes cannot fit in 64 bits.
  const Case cases[] = {
      {"Game.Missing", "VMCore::sizeOf(\"Game.Missing\") failed."},
      {"Zem.Math", "VMCore::sizeOf(\"Zem.Math\") failed."},  // a holder of statics has no size
      {"Game.Missing[2]", "VMCore::sizeOf(\"Game.Missing\") failed."},
      {"int[]", "VMCore::sizeOf(\"int[]\") failed."},
      {"object[2305843009213693952]", "VMCore::sizeOf(\"object[2305843009213693952]\") failed."},
  };
  for (const Case& c : cases) {
    vmtest::events().clear();
    EXPECT_EQ(core->sizeOf(c.name, false, {}, false), -1) << c.name;
    EXPECT_EQ(reportTexts(), std::vector<std::string>{c.report}) << c.name;
  }
  vmtest::events().clear();
  // With the quiet flag, the same miss returns -1 and adds no report.
  EXPECT_EQ(core->sizeOf("Game.Missing", false, {}, true), -1);
  EXPECT_TRUE(reportTexts().empty());
}

TEST_F(VMLinkerTest, ImportsResolveInOrderFunctionOffsetVariableType) {
  core->registerRawptr("Game.Ptr", 8);
  core->registerRawptr("Game.Both", 8);
  core->registerFunction("Zem.Math", "float sin(float)", &nativeThunk);
  ModuleDef lib;
  lib.addClass("Game.Lib")
      .field("level", "int")
      .field("hp", "int")
      .field("count", "int", kStatic)
      .function("int hp()const", kExport, {talavm::kOpReturn, 0, 0, 0}, 2);
  // A function whose hash is also the name of a type.
  lib.addClass("Game.Clash").function("void y()", 0, {talavm::kOpReturn, 0, 0, 0}, 1);
  // Overwrites the function's hash with Game.Both's class hash, so one import matches both a
  // function and a registered type.
  lib.classes.back().functions.back().hash = classHash("Game.Both");
  ModuleDef user;
  user.addClass("Game.User");
  const uint32_t fn = user.importFunction("Game.Lib", "int hp()const");
  const uint32_t native = user.importFunction("Zem.Math", "float sin(float)");
  const uint32_t member = user.importHash(memberHash("Game.Lib", "hp"));
  const uint32_t variable = user.importHash(memberHash("Game.Lib", "count"));
  const uint32_t typeImport = user.importName("Game.Lib");
  const uint32_t rawptr = user.importName("Game.Ptr");
  const uint32_t both = user.importName("Game.Both");
  loadModules({lib, user});
  ASSERT_TRUE(core->link(nullptr));
  EXPECT_TRUE(reportTexts().empty());

  VMModule* libModule = scriptModules()[0];
  const VMObjectType* libType = libModule->classes[0];
  // A script function import holds the function and its owning module.
  EXPECT_EQ(slot(1, fn).first, word(libType->functions[0]));
  EXPECT_EQ(slot(1, fn).second, word(libModule));
  const talavm::VMFunction* sin =
      core->findFunctionByHash(functionHash("Zem.Math", "float sin(float)"), nullptr, {}, true);
  EXPECT_EQ(slot(1, native).first, word(sin));
  EXPECT_EQ(slot(1, native).second, 0u);  // native functions have no module
  // Offset imports hold the byte offset: level is at 0, so hp is at 8.
  EXPECT_EQ(slot(1, member).first, 8u);
  EXPECT_EQ(slot(1, member).second, 0u);
  // A static field import holds the field record; count is the third field.
  EXPECT_EQ(slot(1, variable).first, word(libType->fields[2]));
  EXPECT_EQ(slot(1, typeImport).first, word(libType));
  EXPECT_EQ(slot(1, typeImport).second, 16u);  // a class asked for itself: its instance size
  EXPECT_EQ(slot(1, rawptr).first, word(type("Game.Ptr")));
  EXPECT_EQ(slot(1, rawptr).second, 8u);
  // Game.Both resolves to the function, not the rawptr type, because functions are tried first.
  EXPECT_EQ(slot(1, both).first, word(libModule->classes[1]->functions[0]));
}

TEST_F(VMLinkerTest, TypeImportWithoutASizeIsReportedAndLinkingGoesOn) {
  core->registerFunction("Zem.Math", "float sin(float)", &nativeThunk);
  ModuleDef module;
  module.addClass("Game.A");
  const uint32_t holder = module.importName("Zem.Math");
  loadModules({module});
  // The failing sizeOf here reports, but it does not fail the link.
  EXPECT_TRUE(core->link(nullptr));
  // Native types are not in the archive, so the message names the hash.
  EXPECT_EQ(reportTexts(),
            std::vector<std::string>{"VMCore::sizeOf(\"" + std::to_string(classHash("Zem.Math")) + "\") failed."});
  EXPECT_EQ(slot(0, holder).first, word(core->findNativeType("Zem.Math")));
  // The type is still bound, and the size word holds -1 read as an unsigned 64-bit value.
  EXPECT_EQ(slot(0, holder).second, UINT64_MAX);
}

TEST_F(VMLinkerTest, UnresolvedSymbolsAreAllReportedAndFailTheLink) {
  ModuleDef a;
  a.addClass("Game.A");
  // The hashes 111, 222 and 333 match nothing, while the name import of Game.A resolves, so
  // exactly three reports come out, in import order across both modules.
  a.importHash(111);
  a.importName("Game.A");
  a.importHash(222);
  ModuleDef b;
  b.addClass("Game.B");
  b.importHash(333);
  loadModules({a, b});
  EXPECT_FALSE(core->link(nullptr));
  EXPECT_EQ(reportTexts(), (std::vector<std::string>{"Unresolved symbol: 111", "Unresolved symbol: 222",
                                                     "Unresolved symbol: 333"}));
  EXPECT_TRUE(core->hasError());
  EXPECT_TRUE(core->isLinked());  // set by a link that was not refused, whatever its result
  // The failed module is not marked linked.
  EXPECT_EQ(scriptModules()[0]->linked, 0);
  // The error flag refuses every later link, silently.
  vmtest::events().clear();
  // Clearing the linked flag alone does not lift the error flag.
  core->setLinked(false);
  EXPECT_FALSE(core->link(nullptr));
  EXPECT_TRUE(reportTexts().empty());
  EXPECT_FALSE(core->isLinked());
}

TEST_F(VMLinkerTest, LinkAfterASecondLoadTakesOnlyTheNewModule) {
  ModuleDef first;
  first.addClass("Game.A").field("x", "int").function("void run()", kExport, {talavm::kOpReturn, 0, 0, 0}, 1);
  loadModules({first});
  ASSERT_TRUE(core->link(nullptr));
  VMModule* old = scriptModules()[0];
  EXPECT_EQ(old->linked, 1);

  ModuleDef second;
  second.addClass("Game.B");
  second.importFunction("Game.A", "void run()");
  second.importHash(memberHash("Game.A", "x"));
  loadModules({second});
  // Adding a module clears the linked flag.
  EXPECT_FALSE(core->isLinked());
  ASSERT_TRUE(core->link(nullptr));
  EXPECT_TRUE(reportTexts().empty());
  // The new module's function import points at the function and at the module that was loaded
  // earlier.
  EXPECT_EQ(slot(1, 0).second, word(old));
  EXPECT_EQ(scriptModules()[1]->linked, 1);
}

TEST_F(VMLinkerTest, BaseListsBecomeTypeArraysForTheSubclassQuery) {
  ModuleDef module;
  // Imports are declared before the classes, so their indexes can be handed to base().
  const uint32_t a = module.importName("Game.A");
  const uint32_t b = module.importName("Game.B");
  module.addClass("Game.A");
  module.addClass("Game.B").base(a);
  module.addClass("Game.C", kRefType).base(b);
  module.addClass("Game.D");
  loadModules({module});
  ASSERT_TRUE(core->link(nullptr));
  // After link, the base list of import indexes has become an owned array of type pointers.
  const VMObjectType* c = type("Game.C");
  ASSERT_TRUE(c->flags & talavm::kTypeOwnsBases);
  ASSERT_EQ(c->baseCount, 1u);
  EXPECT_EQ(c->bases[0], type("Game.B"));
  // The query follows bases transitively, but it never counts a type as its own subclass.
  EXPECT_TRUE(c->isSubclassOf(type("Game.A")));
  EXPECT_TRUE(c->isSubclassOf(type("Game.B")));
  EXPECT_FALSE(c->isSubclassOf(c));
  EXPECT_FALSE(c->isSubclassOf(type("Game.D")));
  EXPECT_FALSE(type("Game.A")->isSubclassOf(c));
}

TEST_F(VMLinkerTest, BadBaseListsFailTheLinkWithAReport) {
  struct Case {
    const char* what;
    const char* report;
    void (*build)(ModuleDef&);
  };
  // Each case builds a base list that cannot become a type array and yields exactly one report.
  const Case cases[] = {
      {"a function", "Base list of 'Game.A' names something that is not a type",
       [](ModuleDef& m) {
         const uint32_t f = m.importFunction("Game.B", "void f()");
         m.addClass("Game.A").base(f);
         m.addClass("Game.B").function("void f()", 0, {talavm::kOpReturn, 0, 0, 0}, 1);
       }},
      {"an import that does not exist", "Base list of 'Game.A' names something that is not a type",
       [](ModuleDef& m) { m.addClass("Game.A").base(7); }},
      {"itself", "'Game.A' names itself as its base",
       [](ModuleDef& m) { m.addClass("Game.A").base(m.importName("Game.A")); }},
      {"a cycle", "Base list of 'Game.A' forms a cycle",
       [](ModuleDef& m) {
         const uint32_t a = m.importName("Game.A");
         const uint32_t c = m.importName("Game.C");
         m.addClass("Game.A").base(m.importName("Game.B"));
         m.addClass("Game.B").base(c);
         m.addClass("Game.C").base(a);
       }},
  };
  for (const Case& c : cases) {
    // A failed link leaves the error flag set, which would refuse the next case's link without a
    // report, so each case starts from a fresh core.
    resetVm();
    ModuleDef module;
    c.build(module);
    loadModules({module});
    EXPECT_FALSE(core->link(nullptr)) << c.what;
    EXPECT_EQ(reportTexts(), std::vector<std::string>{c.report}) << c.what;
    EXPECT_TRUE(core->hasError()) << c.what;
  }
}

// A struct field is laid out inline, so a struct that reaches itself directly, through an array or
// through another struct has no finite size; each case gives one report.
TEST_F(VMLinkerTest, StructsThatContainThemselvesFailTheLink) {
  struct Case {
    const char* what;
    const char* report;
    void (*build)(ModuleDef&);
  };
  const Case cases[] = {
      {"directly", "Struct 'Game.S' contains itself",
       [](ModuleDef& m) { m.addClass("Game.S", kStruct).field("self", "Game.S"); }},
      {"as an array", "Struct 'Game.S' contains itself",
       [](ModuleDef& m) { m.addClass("Game.S", kStruct).field("x", "int").field("many", "Game.S[2]"); }},
      {"through another struct", "Struct 'Game.S' contains itself",
       [](ModuleDef& m) {
         m.addClass("Game.S", kStruct).field("t", "Game.T");
         m.addClass("Game.T", kStruct).field("s", "Game.S");
       }},
  };
  for (const Case& c : cases) {
    resetVm();
    ModuleDef module;
    c.build(module);
    loadModules({module});
    EXPECT_FALSE(core->link(nullptr)) << c.what;
    EXPECT_EQ(reportTexts(), std::vector<std::string>{c.report}) << c.what;
  }
}

TEST_F(VMLinkerTest, FieldOfAnUnknownTypeFailsTheLayout) {
  ModuleDef module;
  // An unknown field type fails the layout and the link, with the sizeOf report.
  module.addClass("Game.A").field("x", "Game.Nowhere");
  loadModules({module});
  EXPECT_FALSE(core->link(nullptr));
  EXPECT_EQ(reportTexts(), std::vector<std::string>{"VMCore::sizeOf(\"Game.Nowhere\") failed."});
}

TEST_F(VMLinkerTest, ExternFunctionsBindToThunksOrAreUnresolved) {
  ModuleDef module;
  module.addClass("Game.A").function("void poke()", kExtern).function("int peek()", kExtern | kHasResult);
  // The same archive bytes are loaded twice, once with a partial extern table and once with a full
  // one.
  const std::vector<uint8_t> bytes = archiveOf({module});
  {
    talavm::VMExternTable externs(core->allocator(), 0);
    externs.insert(functionHash("Game.A", "void poke()"), &nativeThunk);
    load(bytes);
    // peek has no entry in the table, so link fails and reports its function hash as an unresolved
    // symbol.
    EXPECT_FALSE(core->link(&externs));
    EXPECT_EQ(reportTexts(), std::vector<std::string>{"Unresolved symbol: " +
                                                      std::to_string(functionHash("Game.A", "int peek()"))});
  }
  resetVm();
  talavm::VMExternTable externs(core->allocator(), 0);
  externs.insert(functionHash("Game.A", "void poke()"), &nativeThunk);
  externs.insert(functionHash("Game.A", "int peek()"), &nativeThunk);
  load(bytes);
  ASSERT_TRUE(core->link(&externs));
  const VMObjectType* a = type("Game.A");
  // Binding sets each function's native pointer to the thunk registered under its hash.
  EXPECT_EQ(a->functions[0]->native, &nativeThunk);
  EXPECT_EQ(a->functions[1]->native, &nativeThunk);
  // Extern functions are filed as native code: no module comes with them.
  VMModule* owner = scriptModules()[0];
  // owner starts as a module pointer, so the check shows that the lookup writes null into it.
  EXPECT_EQ(core->findFunctionByHash(a->functions[0]->hash, &owner, {}, true), a->functions[0]);
  EXPECT_EQ(owner, nullptr);
}

TEST_F(VMLinkerTest, ModuleWithoutExternsLinksWithoutATable) {
  ModuleDef module;
  module.addClass("Game.A").function("void run()", 0, {talavm::kOpReturn, 0, 0, 0}, 1);
  loadModules({module});
  EXPECT_TRUE(core->link(nullptr));
}

VMModule* hookedModule = nullptr;
talavm::VMCore* hookedCore = nullptr;
void moduleHook(talavm::VMCore* core, VMModule* module) {
  hookedCore = core;
  hookedModule = module;
}

TEST_F(VMLinkerTest, ModuleHookRunsUnderTheHashOfTheFirstClass) {
  ModuleDef module;
  module.addClass("Game.First");
  module.addClass("Game.Second");
  loadModules({module});
  // A table entry under a class hash, rather than a function hash, is called with the core and the
  // module during link.
  talavm::VMExternTable externs(core->allocator(), 4);
  externs.insert(classHash("Game.First"), &moduleHook);
  // Cleared first, so the check proves that this link ran the hook.
  hookedModule = nullptr;
  ASSERT_TRUE(core->link(&externs));
  EXPECT_EQ(hookedCore, core.get());
  EXPECT_EQ(hookedModule, scriptModules()[0]);
}

TEST_F(VMLinkerTest, StaticArraysAndStructsGetZeroedStorage) {
  ModuleDef module;
  module.addClass("Game.Pair", kStruct).field("a", "int").field("b", "float");
  module.addClass("Game.A")
      .field("table", "int[4]", kStatic)
      .field("pair", "Game.Pair", kStatic)
      .field("count", "int", kStatic)
      .field("other", "Game.A", kStatic);
  loadModules({module});
  ASSERT_TRUE(core->link(nullptr));
  const VMObjectType* a = type("Game.A");
  // int[4] gets 4 * 8 = 32 zeroed bytes, and the Pair struct gets 16.
  for (uint32_t i : {0u, 1u}) {
    ASSERT_NE(a->fields[i]->storage, 0u) << a->fields[i]->name;
    const auto* bytes = reinterpret_cast<const uint8_t*>(a->fields[i]->storage);
    const int64_t size = i == 0 ? 32 : 16;
    for (int64_t k = 0; k < size; ++k) ASSERT_EQ(bytes[k], 0) << a->fields[i]->name;
  }
  EXPECT_EQ(a->fields[2]->storage, 0u);  // words live in the storage word itself
  EXPECT_EQ(a->fields[3]->storage, 0u);
}

TEST_F(VMLinkerTest, StaticOfAnUnknownTypeIsReportedAndLinkingGoesOn) {
  ModuleDef module;
  module.addClass("Game.A").field("x", "Game.Nowhere", kStatic);
  loadModules({module});
  EXPECT_TRUE(core->link(nullptr));
  EXPECT_EQ(reportTexts(), std::vector<std::string>{"Not found VMObjectType(\"Game.Nowhere\")"});
  EXPECT_EQ(type("Game.A")->fields[0]->storage, 0u);
}

// An allocator that returns null for requests over 4096 bytes, far below what int[100000] needs.
void* refuseLarge(uint64_t bytes) {
  return bytes > 4096 ? nullptr : std::malloc(bytes);
}

TEST_F(VMLinkerTest, StaticStorageThatCannotBeAllocatedFailsTheModule) {
  ModuleDef module;
  module.addClass("Game.A").field("big", "int[100000]", kStatic);
  loadModules({module});
  // Set after loading, so only allocations made during link meet the refusal.
  settings.setAllocator(&refuseLarge, &vmtest::freeBytes);
  EXPECT_FALSE(core->link(nullptr));
  // The failed allocation adds no report but sets the error flag.
  EXPECT_TRUE(reportTexts().empty());
  EXPECT_TRUE(core->hasError());
}

TEST_F(VMLinkerTest, LookupMissesReportWithDiagnosticNames) {
  ModuleDef module;
  module.addClass("Game.Player").field("hp", "int").function("int hp()const", 0, {talavm::kOpReturn, 0, 0, 0}, 1);
  module.addClass("Game.Color", kEnum);
  loadModules({module});
  // Nothing is filed before link, so every lookup misses; the names come from the archive.
  core->findFunctionByHash(functionHash("Game.Player", "int hp()const"), nullptr, {}, false);
  core->findVariable(memberHash("Game.Player", "hp"), {}, false);
  core->offsetOf(memberHash("Game.Player", "hp"), {}, false);
  // A hash with no name in the archive is reported as its decimal number.
  core->offsetOf(12345, {}, false);
  core->reportMissingEnumList(type("Game.Color"), {});
  EXPECT_EQ(reportTexts(), (std::vector<std::string>{
                               "Not find function 'Game.Player.hp()const'",
                               "Not find variable 'Game.Player.hp'",
                               "Not found VMCore::offsetOf(\"Game.Player.hp\")",
                               "Not found VMCore::offsetOf(\"12345\")",
                               "'Game.Color' don't have VMEnumList. Need export.",
                           }));
  // typeName finds the archive name for a class hash, while symbolName gives only the number.
  EXPECT_STREQ(core->typeName(classHash("Game.Color")).c_str(), "Game.Color");
  EXPECT_STREQ(core->symbolName(classHash("Game.Color")).c_str(),
               std::to_string(classHash("Game.Color")).c_str());
}

TEST_F(VMLinkerTest, TypeQueries) {
  core->registerStruct("Zem.Vector2", 8);
  ModuleDef module;
  module.addClass("Game.Color", kEnum);
  module.addClass("Game.Pair", kStruct);
  loadModules({module});
  EXPECT_TRUE(core->isTypeKind("Game.Color", 2, {}));
  EXPECT_FALSE(core->isTypeKind("Game.Pair", 2, {}));
  // A built-in name such as int has no type, so it answers false.
  EXPECT_FALSE(core->isTypeKind("int", 2, {}));
  EXPECT_TRUE(core->isStructType("Game.Pair", {}));
  EXPECT_TRUE(core->isStructType("Zem.Vector2", {}));
  EXPECT_FALSE(core->isStructType("Game.Color", {}));
  EXPECT_FALSE(core->isStructType("float", {}));
  EXPECT_TRUE(reportTexts().empty());
  // Only a name that is neither built in, registered nor loaded reports a miss.
  EXPECT_FALSE(core->isStructType("Game.None", {}));
  EXPECT_EQ(reportTexts(), std::vector<std::string>{"Not found VMObjectType(\"Game.None\")"});
}

}  // namespace
