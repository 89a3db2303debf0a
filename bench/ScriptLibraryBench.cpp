// The script library's arrays and formatting as script code uses them, on the host's 2 MiB collector
// heap: appending 1,000 ints to a new "Tala.Array" (growing from capacity 10), and 1,000
// "Tala.String.FromFormat" calls. The anchors are Lua 5.4 appending to a table and calling
// string.format with the same format.
#include <benchmark/benchmark.h>

#include "RatioReporter.h"
#include <lua.hpp>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "support/archive/ArchiveWriter.h"
#include "support/archive/CodeBuilder.h"
#include "talavm/TalaSetting.h"
#include "talavm/VMCore.h"
#include "talavm/VMHostHeap.h"
#include "talavm/VMRunner.h"
#include "talavm/VMTypeArg.h"

namespace {

using namespace talatest;
using namespace talavm;

constexpr int kCount = 1000;  // appends or formats per iteration

void* mallocBytes(std::uint64_t bytes) { return std::malloc(bytes); }
void freeBytes(void* p) { std::free(p); }

// "B.Lib" with "int Fill(int)" (a new int array, n appends, its count) and "int Format(int)"
// (n strings formatted as "%d-%s" from the counter and "xy", the last one's length).
std::vector<uint8_t> benchArchive() {
  ModuleDef module;
  ConstantPool pool(module.constants);
  ClassDef& lib = module.addClass("B.Lib");
  const auto generic = static_cast<uint16_t>(module.importFunction("Tala.Array", "Tala.Array Generic()"));
  const auto add = static_cast<uint16_t>(module.importFunction("Tala.Array", "void add(register)"));
  const auto count = static_cast<uint16_t>(module.importFunction("Tala.Array", "int count()const"));
  const auto fromFormat =
      static_cast<uint16_t>(module.importFunction("Tala.String", "Tala.String FromFormat(string,...)"));
  const auto length = static_cast<uint16_t>(module.importFunction("Tala.String", "int length()const"));

  // R1 n, R2 i, R3 test, R4.. Generic window, R10 the array, R11.. member windows.
  CodeBuilder fill;
  auto fillLoop = fill.label();
  auto fillEnd = fill.label();
  fill.op(kOpMovePair, 5, pool.kInt(0), pool.kInt(static_cast<int32_t>(kValueInt)))
      .opBx(kOpCallNative, 4, generic)
      .op(kOpMove, 10, 4)
      .op(kOpLoadNull, 2);
  fill.bind(fillLoop).op(kOpLtInt, 3, 2, 1).jump(kOpJumpIfNot, 3, fillEnd);
  fill.op(kOpMove, 11, 10).op(kOpMove, 12, 2).opBx(kOpCallNative, 11, add);
  fill.op(kOpIncInt, 2).jump(kOpJump, 0, fillLoop);
  fill.bind(fillEnd).op(kOpMove, 12, 10).opBx(kOpCallNative, 11, count).op(kOpMove, 0, 11).ret();
  lib.function("int Fill(int)", kExport | kHasResult, fill.code(), 14);

  // R1 n, R2 i, R3 test, R4.. FromFormat window (result, format, counter, text), R8.. length window.
  const uint32_t format = pool.text("%d-%s");
  const uint32_t text = pool.text("xy");
  CodeBuilder fmt;
  auto fmtLoop = fmt.label();
  auto fmtEnd = fmt.label();
  fmt.op(kOpLoadNull, 2).op(kOpLoadNull, 4);
  fmt.bind(fmtLoop).op(kOpLtInt, 3, 2, 1).jump(kOpJumpIfNot, 3, fmtEnd);
  fmt.opBx(kOpLoadConstAddress, 5, format).op(kOpMove, 6, 2).opBx(kOpLoadConstAddress, 7, text);
  fmt.opBx(kOpCallNative, 4, fromFormat).op(kOpIncInt, 2).jump(kOpJump, 0, fmtLoop);
  fmt.bind(fmtEnd).op(kOpMove, 9, 4).opBx(kOpCallNative, 8, length).op(kOpMove, 0, 8).ret();
  lib.function("int Format(int)", kExport | kHasResult, fmt.code(), 10);
  return archiveOf({module});
}

// The scene host's VM: malloc allocators, the host heap and pool table, a runner of 256 registers.
struct ScriptVm {
  ScriptVm() : image(benchArchive()) {
    settings.setAllocator(&mallocBytes, &freeBytes);
    settings.setRunnerAllocator(&mallocBytes, &freeBytes);
    host.install(settings);
    core = std::make_unique<VMCore>(&settings);
    core->load(image.data(), image.size());
    core->link(nullptr);
    runner = std::make_unique<VMRunner>(core.get(), 256);
  }
  ~ScriptVm() {
    runner.reset();
    core.reset();
  }
  std::int32_t call(const char* name, int n) {
    runner->setEntryPointRequired(name);
    pushIntArgument(runner.get(), n);
    runner->run();
    return static_cast<std::int32_t>(runner->result());
  }

  TalaSetting settings;
  VMHostHeap host;
  std::vector<uint8_t> image;
  std::unique_ptr<VMCore> core;
  std::unique_ptr<VMRunner> runner;
};

void BM_VmArrayAppend(benchmark::State& state) {
  ScriptVm vm;
  for (auto _ : state) {
    if (vm.call("B.Lib.Fill(int)", kCount) != kCount) state.SkipWithError("Fill failed");
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_VmArrayAppend);

void BM_VmStringFormat(benchmark::State& state) {
  ScriptVm vm;
  for (auto _ : state) {
    if (vm.call("B.Lib.Format(int)", kCount) != 6) state.SkipWithError("Format failed");
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_VmStringFormat);

// The Lua anchor: `function` run with kCount, after `script` has defined it.
void runLua(benchmark::State& state, const char* script, const char* function) {
  lua_State* lua = luaL_newstate();
  luaL_openlibs(lua);
  luaL_dostring(lua, script);
  for (auto _ : state) {
    lua_getglobal(lua, function);
    lua_pushinteger(lua, kCount);
    lua_call(lua, 1, 1);
    lua_pop(lua, 1);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
  lua_close(lua);
}

void BM_LuaArrayAppend(benchmark::State& state) {
  runLua(state, "function fill(n) local t = {} for i = 0, n - 1 do t[#t + 1] = i end return #t end", "fill");
}
BENCHMARK(BM_LuaArrayAppend);

void BM_LuaStringFormat(benchmark::State& state) {
  runLua(state,
         "function fmt(n) local s = '' for i = 0, n - 1 do s = string.format('%d-%s', i, 'xy') end return #s end",
         "fmt");
}
BENCHMARK(BM_LuaStringFormat);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& [name, ours, anchor] : {std::tuple{"script-array-append", "BM_VmArrayAppend", "BM_LuaArrayAppend"},
                                           std::tuple{"script-string-format", "BM_VmStringFormat", "BM_LuaStringFormat"}}) {
    auto o = reporter.times.find(ours);
    auto a = reporter.times.find(anchor);
    if (o != reporter.times.end() && a != reporter.times.end() && a->second > 0)
      std::printf("ratio %s %.2f\n", name, o->second / a->second);
  }
  return 0;
}
