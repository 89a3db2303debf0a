// The script VM against Lua 5.4 on the same work in the same process: an arithmetic loop of 10^7
// iterations, recursive fib(27), 10^7 calls of a registered native int add(int,int), and the entry a
// scene host makes every frame (look the update function up by name, push the argument, run). Script
// code is written with the test archive writer the way the compiler emits it.
#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "RatioReporter.h"
#include <lua.hpp>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/archive/ArchiveWriter.h"
#include "support/archive/CodeBuilder.h"
#include "talavm/TalaSetting.h"
#include "talavm/VMCallContext.h"
#include "talavm/VMCore.h"
#include "talavm/VMHostHeap.h"
#include "talavm/VMInvoke.h"
#include "talavm/VMRunner.h"

namespace {

using namespace talatest;
using namespace talavm;

constexpr int kLoop = 10000000;
constexpr int kFib = 27;

void* mallocBytes(std::uint64_t bytes) {
  allocation_count::countAllocation();
  return std::malloc(bytes);
}
void freeBytes(void* p) { std::free(p); }

int add(int a, int b) { return a + b; }

// "B.Work": "int arith(int)" sums i * 3 for i below n; "int fib(int)"; "int natives(int)" folds i
// into a sum through "B.Native.add(int,int)" n times; "void update(float)" adds its argument to the
// static "clock". A function with a result has it in register 0 and its arguments from register 1.
std::vector<uint8_t> workArchive() {
  ModuleDef module;
  ConstantPool pool(module.constants);
  ClassDef& work = module.addClass("B.Work");
  work.field("clock", "float", kStatic);
  const auto fib = static_cast<uint16_t>(module.importFunction("B.Work", "int fib(int)"));
  const auto addSlot = static_cast<uint16_t>(module.importFunction("B.Native", "int add(int,int)"));
  const auto clock = static_cast<uint16_t>(module.importName("B.Work.clock"));

  // R1 n, R2 i, R3 s, R4 i * 3, R5 test.
  CodeBuilder arith;
  auto arithBody = arith.label();
  auto arithTest = arith.label();
  arith.op(kOpLoadNull, 2).op(kOpLoadNull, 3).jump(kOpJump, 0, arithTest);
  arith.bind(arithBody).op(kOpMulInt, 4, 2, pool.kInt(3)).op(kOpAddInt, 3, 3, 4).op(kOpIncInt, 2);
  arith.bind(arithTest).op(kOpLtInt, 5, 2, 1).jump(kOpJumpIf, 5, arithBody);
  arith.op(kOpMove, 0, 3).ret();
  work.function("int arith(int)", kExport | kHasResult, arith.code(), 6);

  // R1 n, R2 test; calls with windows at R3 and R5.
  CodeBuilder fibCode;
  auto recurse = fibCode.label();
  fibCode.op(kOpLtInt, 2, 1, pool.kInt(2)).jump(kOpJumpIfNot, 2, recurse).op(kOpMove, 0, 1).ret();
  fibCode.bind(recurse).op(kOpSubInt, 4, 1, pool.kInt(1)).opBx(kOpCall, 3, fib);
  fibCode.op(kOpSubInt, 6, 1, pool.kInt(2)).opBx(kOpCall, 5, fib).op(kOpAddInt, 0, 3, 5).ret();
  work.function("int fib(int)", kExport | kHasResult, fibCode.code(), 7);

  // R1 n, R2 i, R3 s, window at R4 (result) with arguments R5 and R6, R7 test.
  CodeBuilder natives;
  auto nativeBody = natives.label();
  auto nativeTest = natives.label();
  natives.op(kOpLoadNull, 2).op(kOpLoadNull, 3).jump(kOpJump, 0, nativeTest);
  natives.bind(nativeBody).op(kOpMovePair, 5, 3, 2).opBx(kOpCallNative, 4, addSlot);
  natives.op(kOpMove, 3, 4).op(kOpIncInt, 2);
  natives.bind(nativeTest).op(kOpLtInt, 7, 2, 1).jump(kOpJumpIf, 7, nativeBody);
  natives.op(kOpMove, 0, 3).ret();
  work.function("int natives(int)", kExport | kHasResult, natives.code(), 8);

  // R0 dt.
  CodeBuilder update;
  update.opBx(kOpGetVariable, 1, clock).op(kOpAddFloat, 1, 1, 0).opBx(kOpSetVariable, 1, clock).ret();
  work.function("void update(float)", kExport, update.code(), 2);
  return archiveOf({module});
}

// The scene host's VM: malloc allocators, the host heap, a runner of 256 registers.
struct ScriptVm {
  ScriptVm() : image(workArchive()) {
    settings.setAllocator(&mallocBytes, &freeBytes);
    settings.setRunnerAllocator(&mallocBytes, &freeBytes);
    host.install(settings);
    settings.setFrameStep(2);
    core = std::make_unique<VMCore>(&settings);
    core->registerFunction("B.Native", "int add(int,int)", [](VMCallContext* c) { invokeFunction(&add, c); });
    core->load(image.data(), image.size());
    if (!core->link(nullptr)) std::fprintf(stderr, "VmLuaBench: the script archive does not link\n");
    runner = std::make_unique<VMRunner>(core.get(), 256);
  }
  ~ScriptVm() {
    runner.reset();
    core.reset();
  }
  int call(const char* name, int n) {
    runner->setEntryPointRequired(name);
    pushIntArgument(runner.get(), n);
    runner->run();
    return static_cast<int>(runner->result());
  }

  TalaSetting settings;
  VMHostHeap host;
  std::vector<uint8_t> image;
  std::unique_ptr<VMCore> core;
  std::unique_ptr<VMRunner> runner;
};

int luaAdd(lua_State* lua) {
  lua_pushinteger(lua, add(static_cast<int>(lua_tointeger(lua, 1)), static_cast<int>(lua_tointeger(lua, 2))));
  return 1;
}

struct LuaVm {
  LuaVm() : lua(luaL_newstate()) {
    luaL_openlibs(lua);
    lua_register(lua, "add", &luaAdd);
    luaL_dostring(lua,
                  "function arith(n) local s = 0 for i = 0, n - 1 do s = s + i * 3 end return s end\n"
                  "function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end\n"
                  "function natives(n) local s = 0 for i = 0, n - 1 do s = add(s, i) end return s end\n"
                  "clock = 0.0\n"
                  "function update(dt) clock = clock + dt end\n");
  }
  ~LuaVm() { lua_close(lua); }
  lua_Integer call(const char* name, int n) {
    lua_getglobal(lua, name);
    lua_pushinteger(lua, n);
    lua_call(lua, 1, 1);
    const lua_Integer result = lua_tointeger(lua, -1);
    lua_pop(lua, 1);
    return result;
  }

  lua_State* lua;
};

// Allocations per iteration of each VM benchmark once warm: the VM's allocator callbacks and
// operator new.
std::map<std::string, double> vmAllocations;

void BM_VmArith(benchmark::State& state) {
  ScriptVm vm;
  vmAllocations["arith"] =
      allocation_count::countedLoop(state, [&] { benchmark::DoNotOptimize(vm.call("B.Work.arith(int)", kLoop)); });
}
void BM_LuaArith(benchmark::State& state) {
  LuaVm lua;
  for (auto _ : state) benchmark::DoNotOptimize(lua.call("arith", kLoop));
}
void BM_VmFib(benchmark::State& state) {
  ScriptVm vm;
  vmAllocations["fib"] =
      allocation_count::countedLoop(state, [&] { benchmark::DoNotOptimize(vm.call("B.Work.fib(int)", kFib)); });
}
void BM_LuaFib(benchmark::State& state) {
  LuaVm lua;
  for (auto _ : state) benchmark::DoNotOptimize(lua.call("fib", kFib));
}
void BM_VmNative(benchmark::State& state) {
  ScriptVm vm;
  vmAllocations["native"] =
      allocation_count::countedLoop(state, [&] { benchmark::DoNotOptimize(vm.call("B.Work.natives(int)", kLoop)); });
}
void BM_LuaNative(benchmark::State& state) {
  LuaVm lua;
  for (auto _ : state) benchmark::DoNotOptimize(lua.call("natives", kLoop));
}
void BM_VmEntry(benchmark::State& state) {
  ScriptVm vm;
  vmAllocations["entry"] = allocation_count::countedLoop(state, [&] {
    vm.runner->setEntryPointOptional("B.Work.update(float)");
    pushFloatArgument(vm.runner.get(), 1.0f / 30.0f);
    vm.runner->run();
  });
}
void BM_LuaEntry(benchmark::State& state) {
  LuaVm lua;
  for (auto _ : state) {
    lua_getglobal(lua.lua, "update");
    lua_pushnumber(lua.lua, 1.0 / 30.0);
    lua_call(lua.lua, 1, 0);
  }
}

BENCHMARK(BM_VmArith)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaArith)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VmFib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaFib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VmNative)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaNative)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VmEntry);
BENCHMARK(BM_LuaEntry);

// Both sides must compute the same thing, or the times compare different work.
bool sameResults() {
  ScriptVm vm;
  LuaVm lua;
  bool same = true;
  for (const auto& [ours, theirs] : {std::pair{"B.Work.arith(int)", "arith"}, {"B.Work.fib(int)", "fib"},
                                     {"B.Work.natives(int)", "natives"}}) {
    const int n = std::string(theirs) == "fib" ? 20 : 1000;
    if (vm.call(ours, n) != lua.call(theirs, n)) {
      std::fprintf(stderr, "VmLuaBench: %s differs from Lua's %s\n", ours, theirs);
      same = false;
    }
  }
  return same;
}

}  // namespace

int main(int argc, char** argv) {
  if (!sameResults()) return 1;
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* name : {"Arith", "Fib", "Native", "Entry"}) {
    auto ours = reporter.times.find(std::string("BM_Vm") + name);
    auto anchor = reporter.times.find(std::string("BM_Lua") + name);
    if (ours == reporter.times.end() || anchor == reporter.times.end() || anchor->second <= 0) continue;
    std::string lower = name;
    lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
    std::printf("ratio vm-%s %.2f\n", lower.c_str(), ours->second / anchor->second);
  }
  for (const auto& [name, count] : vmAllocations) std::printf("allocations vm-%s %g per call\n", name.c_str(), count);
  return 0;
}
