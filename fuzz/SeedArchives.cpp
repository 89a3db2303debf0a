// Writes the fuzz targets' seed corpus: archives built with the test archive writer that cover the
// record kinds (classes, structs, enums, bases across modules, statics, externs) and code the
// verifier accepts and refuses. Usage: SeedArchives <output folder>.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzVm.h"
#include "talavm/VMMessage.h"
#include "support/archive/ArchiveWriter.h"
#include "support/archive/CodeBuilder.h"

namespace {

using namespace talatest;
using namespace talavm;

// The record kinds: a base class with a finalizer, fields of struct arrays, statics, an enum with a
// repeated value, a struct, and a second module importing across.
std::vector<uint8_t> records() {
  // The first module defines Game.Base and also imports its name and its run function. The index
  // of that name becomes Actor's base below.
  ModuleDef module;
  module.constants = {1, 2, 3, 4};
  const uint32_t base = module.importName("Game.Base");
  module.importFunction("Game.Base", "void run()");
  module.addClass("Game.Base").function("void run()", kExport, CodeBuilder().ret().code(), 1);
  // Actor covers each field shape: a plain int, a two-dimensional array of the struct Game.Pair, a
  // static array, a marked static, an exported const method and a finalizer.
  module.addClass("Game.Actor", kClass, kHasFinalizer)
      .field("hp", "int")
      .field("cells", "Game.Pair[2][3]")
      .field("table", "int[4]", kStatic)
      .field("pair", "Game.Pair", kStatic | kMarked)
      .function("int hp()const", kExport | kHasResult, CodeBuilder().ret().code(), 2)
      .function("void ~this()", 0, CodeBuilder().ret().code(), 1)
      .base(base);
  module.addClass("Game.Color", kEnum).entry("Red", 1).entry("Blue", 1).entry("Green", 7);
  // Pair and Actor refer to each other: Actor holds Pair arrays and Pair holds an Actor, so a
  // reader meets a cycle between a struct and a class.
  module.addClass("Game.Pair", kStruct).field("a", "float").field("b", "Game.Actor");
  // The second module reaches Actor only through an imported name, so Sub's base resolves across
  // modules. Its other classes add the kinds kRefType, kRawptr and kPod.
  ModuleDef other;
  const uint32_t actor = other.importName("Game.Actor");
  other.addClass("Game.Other", kRefType).field("x", "Game.Color", kStatic);
  other.addClass("Game.Sub").field("extra", "Game.Pair[2]").base(actor);
  other.addClass("Game.Raw", kRawptr).field("p", "object");
  other.addClass("Game.Plain", kPod).field("a", "int").field("b", "float");
  return archiveOf({module, other});
}

// Sound code: loops, script calls, the extern native, objects, statics, enum names and type tests.
std::vector<uint8_t> code() {
  ModuleDef module;
  ConstantPool pool(module.constants);
  // The extern is declared with the same class and declaration that fuzzvm::Externs hashes into
  // its table, so linking finds externThunk for the function and moduleHook for the class.
  module.addClass(fuzzvm::kExternClass).function(fuzzvm::kExternDeclaration, kExtern | kExport | kHasResult);
  module.addClass("Seed.Color", kEnum).entry("Red", 0).entry("Blue", 3);
  ClassDef& node = module.addClass("Seed.Node", kClass, kHasFinalizer);
  node.field("value", "int").field("next", "Seed.Node").field("count", "int", kStatic);
  node.field("head", "Seed.Node", kStatic | kMarked);
  const auto nodeType = static_cast<uint16_t>(module.importName("Seed.Node"));
  // Member indices go into the one-byte C operand of the member loads and stores, so they are cast
  // to uint8_t. Types, statics and functions go into the 16-bit Bx operand.
  const auto value = static_cast<uint8_t>(module.importName("Seed.Node.value"));
  const auto next = static_cast<uint8_t>(module.importName("Seed.Node.next"));
  const auto head = static_cast<uint16_t>(module.importName("Seed.Node.head"));
  const auto color = static_cast<uint16_t>(module.importName("Seed.Color"));
  // fib is imported before it is defined, so its own code can call itself through this index.
  const auto fib = static_cast<uint16_t>(module.importFunction("Seed.Node", "int fib(int)"));
  const auto native = static_cast<uint16_t>(module.importFunction(fuzzvm::kExternClass, fuzzvm::kExternDeclaration));

  // Reading the first operand as the destination: an argument in register 1 below 2 is returned as
  // it is; otherwise fib(n-1) and fib(n-2) are called and summed. Each call's result register is
  // followed by its argument register. For example, fib(3) gives fib(2)+fib(1) = 1+1 = 2.
  CodeBuilder fibCode;
  auto recurse = fibCode.label();
  fibCode.op(kOpLtInt, 2, 1, pool.kInt(2)).jump(kOpJumpIfNot, 2, recurse).op(kOpMove, 0, 1).ret();
  fibCode.bind(recurse).op(kOpSubInt, 4, 1, pool.kInt(1)).opBx(kOpCall, 3, fib);
  fibCode.op(kOpSubInt, 6, 1, pool.kInt(2)).opBx(kOpCall, 5, fib).op(kOpAddInt, 0, 3, 5).ret();

  CodeBuilder build;
  auto loop = build.label();
  auto done = build.label();
  // Each loop pass allocates a Node, links the previous one through next, stores the counter in
  // value and steps the counter. Afterwards the last node is stored in the static head, read back
  // and type-tested.
  build.op(kOpLoadNull, 1).op(kOpLoadNull, 2);
  build.bind(loop).op(kOpLtInt, 4, 1, 0).jump(kOpJumpIfNot, 4, done);
  build.opBx(kOpNew, 3, nodeType).op(kOpStore64Member, 3, 2, next).op(kOpStore32Member, 3, 1, value);
  build.op(kOpMove, 2, 3).op(kOpIncInt, 1).jump(kOpJump, 0, loop);
  build.bind(done).opBx(kOpSetVariable, 2, head).opBx(kOpGetVariable, 5, head);
  build.op(kOpLoad64Member, 6, 5, next).opBx(kOpIs, 6, nodeType).op(kOpDelete, 3);
  // The remaining instructions exercise one each of: the native call, an enum name, a type name, a
  // constant address, a string comparison, and int/float conversions.
  build.op(kOpMove, 8, 1).opBx(kOpCallNative, 7, native).opBx(kOpEnumName, 1, color);
  build.op(kOpTypeName, 9, 2).opBx(kOpLoadConstAddress, 10, pool.text("seed"));
  build.op(kOpEqString, 11, pool.kText("a"), pool.kText("b")).op(kOpIntToFloat, 12, 1);
  build.op(kOpMulFloat, 12, 12, pool.kFloat(0.5f)).op(kOpFloatToInt, 13, 12).ret();

  node.function("int fib(int)", kExport | kHasResult, fibCode.code(), 8);
  node.function("void build(int)", kExport, build.code(), 16);
  node.function("void __Init()", kExport, CodeBuilder().opBx(kOpLoadConst, 0, pool.u32(5)).ret().code(), 2);
  node.function("void ~this()", kExport, CodeBuilder().ret().code(), 2);
  return archiveOf({module});
}

// Each kind of code the verifier refuses, beside a sound function.
std::vector<uint8_t> refused() {
  ModuleDef module;
  ConstantPool pool(module.constants);
  module.importName("Seed.Bad");
  ClassDef& bad = module.addClass("Seed.Bad");
  bad.function("int good()", kExport | kHasResult, CodeBuilder().opBx(kOpLoadConst, 0, pool.u32(42)).ret().code(), 4);
  const std::vector<std::vector<uint32_t>> cases = {
      {instructionBx(kOpJump, 0, 0x7FFF)},
      {instructionBx(kOpLoadConst, 0, 0xFFFF), instruction(kOpReturn)},
      {instructionBx(kOpLoadFunction, 0, 9), instruction(kOpReturn)},
      {instruction(kOpLoadNull, 4), instruction(kOpReturn)},
      {instruction(kOpAddInt, 0, 1, 4), instruction(kOpReturn)},
      {instruction(kOpCallEntry, 0), instruction(kOpReturn)},
      {instruction(0xC8, 1, 2, 3), instruction(0, 0, 0, 0), instruction(kOpReturn)},
  };
  // Each case becomes its own exported function, named bad plus its index. Its words go in through
  // raw, so the builder adds nothing to them.
  for (size_t i = 0; i < cases.size(); ++i) {
    CodeBuilder body;
    for (uint32_t word : cases[i]) body.raw(word);
    bad.function("void bad" + std::to_string(i) + "()", kExport, body.code(), 4);
  }
  return archiveOf({module});
}

// Prints each VM report on its own indented line, so a seed that fails to link shows why.
void printReport(const VMMessage* message) { std::fprintf(stderr, "  %s\n", message->text); }

// Seeds are only worth their name if the VM takes them: each must link (refused functions aside).
bool links(const std::vector<uint8_t>& bytes) {
  fuzzvm::Settings setup;
  setup.settings.setReportCallback(&printReport);
  VMCore core(&setup.settings);
  fuzzvm::Externs externs(core);
  core.load(bytes.data(), bytes.size());
  return core.linkWithoutInitialisers(&externs.table);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } seeds[] = {
      {"empty", archiveOf({})},
      {"records", records()},
      {"code", code()},
      {"refused", refused()},
  };
  // Seeds are checked and written in order. The first that does not link or cannot be written
  // stops the run with 1, and the files already written stay in place.
  for (const auto& seed : seeds) {
    if (!links(seed.bytes)) {
      std::fprintf(stderr, "seed %s does not link\n", seed.name);
      return 1;
    }
    // The output folder is not created here. Opening a file in a missing folder fails, and the
    // check below reports it.
    std::ofstream out(folder + "/" + seed.name + ".xbin", std::ios::binary);
    out.write(reinterpret_cast<const char*>(seed.bytes.data()), static_cast<std::streamsize>(seed.bytes.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s/%s.xbin\n", folder.c_str(), seed.name);
      return 1;
    }
  }
  return 0;
}
