// Allocation churn: script code allocating a three-field object in a loop while a live set of 0, 500
// or 1,900 objects stays reachable from a static variable, on the host's 2 MiB collector heap; the
// anchor is Lua 5.4 allocating a three-field table with the same live sets. Also reports the longest
// collection pause with the largest live set.
#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "RatioReporter.h"
#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/archive/ArchiveWriter.h"
#include "support/archive/CodeBuilder.h"
#include "talavm/TalaSetting.h"
#include "talavm/VMCore.h"
#include "talavm/VMGcHeap.h"
#include "talavm/VMHostHeap.h"
#include "talavm/VMRunner.h"

namespace {

using namespace talatest;
using talavm::VMOpcode;

constexpr int kChurn = 10000;  // allocations per iteration

void* mallocBytes(std::uint64_t bytes) {
  allocation_count::countAllocation();
  return std::malloc(bytes);
}
void freeBytes(void* p) { std::free(p); }

// "B.Obj" {int a; int b; B.Obj next} and "B.Bench" with the static "live" and two functions:
// "Build(int)" chains that many objects into "live"; "Churn(int)" allocates that many objects and
// fills their three fields.
std::vector<uint8_t> benchArchive() {
  ModuleDef module;
  ClassDef& obj = module.addClass("B.Obj");
  obj.field("a", "int").field("b", "int").field("next", "B.Obj");
  const uint32_t type = module.importName("B.Obj");
  const uint32_t fieldA = module.importName("B.Obj.a");
  const uint32_t fieldB = module.importName("B.Obj.b");
  const uint32_t fieldNext = module.importName("B.Obj.next");
  const uint32_t live = module.importName("B.Bench.live");
  ClassDef& bench = module.addClass("B.Bench");
  bench.field("live", "B.Obj", kStatic | kMarked);

  // R0 n, R1 i, R2 head, R3 object, R4 test.
  CodeBuilder build;
  auto buildLoop = build.label();
  auto buildEnd = build.label();
  build.op(talavm::kOpLoadNull, 1).op(talavm::kOpLoadNull, 2);
  build.bind(buildLoop).op(talavm::kOpLtInt, 4, 1, 0).jump(talavm::kOpJumpIfNot, 4, buildEnd);
  build.opBx(talavm::kOpNew, 3, static_cast<uint16_t>(type));
  build.op(talavm::kOpStore64Member, 3, 2, static_cast<uint8_t>(fieldNext));
  build.op(talavm::kOpMove, 2, 3).op(talavm::kOpIncInt, 1).jump(talavm::kOpJump, 0, buildLoop);
  build.bind(buildEnd).opBx(talavm::kOpSetVariable, 2, static_cast<uint16_t>(live)).ret();
  bench.function("void Build(int)", kExport, build.code(), 8);

  // R0 n, R1 i, R3 object, R4 test, R5 null.
  CodeBuilder churn;
  auto churnLoop = churn.label();
  auto churnEnd = churn.label();
  churn.op(talavm::kOpLoadNull, 1).op(talavm::kOpLoadNull, 5);
  churn.bind(churnLoop).op(talavm::kOpLtInt, 4, 1, 0).jump(talavm::kOpJumpIfNot, 4, churnEnd);
  churn.opBx(talavm::kOpNew, 3, static_cast<uint16_t>(type));
  churn.op(talavm::kOpStore32Member, 3, 1, static_cast<uint8_t>(fieldA));
  churn.op(talavm::kOpStore32Member, 3, 1, static_cast<uint8_t>(fieldB));
  churn.op(talavm::kOpStore64Member, 3, 5, static_cast<uint8_t>(fieldNext));
  churn.op(talavm::kOpIncInt, 1).jump(talavm::kOpJump, 0, churnLoop);
  churn.bind(churnEnd).ret();
  bench.function("void Churn(int)", kExport, churn.code(), 8);
  return archiveOf({module});
}

// The scene host's VM: malloc allocators, the host heap and pool table, a runner of 256 registers.
struct ScriptVm {
  explicit ScriptVm(int liveCount) : image(benchArchive()) {
    settings.setAllocator(&mallocBytes, &freeBytes);
    settings.setRunnerAllocator(&mallocBytes, &freeBytes);
    host.install(settings);
    settings.setFrameStep(2);
    core = std::make_unique<talavm::VMCore>(&settings);
    core->load(image.data(), image.size());
    core->link(nullptr);
    runner = std::make_unique<talavm::VMRunner>(core.get(), 256);
    call("B.Bench.Build(int)", liveCount);
  }
  ~ScriptVm() {
    runner.reset();
    core.reset();
  }
  void call(const char* name, int n) {
    runner->setEntryPointRequired(name);
    talavm::pushIntArgument(runner.get(), n);
    runner->run();
  }

  talavm::TalaSetting settings;
  talavm::VMHostHeap host;
  std::vector<uint8_t> image;
  std::unique_ptr<talavm::VMCore> core;
  std::unique_ptr<talavm::VMRunner> runner;
};

// Allocations outside the collector's heap per churn call once warm, by live set: the VM's
// allocator callbacks and operator new. The objects themselves come from the heap.
std::map<std::string, double> churnAllocations;

void BM_VmAlloc(benchmark::State& state) {
  ScriptVm vm(static_cast<int>(state.range(0)));
  churnAllocations[std::to_string(state.range(0))] =
      allocation_count::countedLoop(state, [&] { vm.call("B.Bench.Churn(int)", kChurn); });
  state.SetItemsProcessed(state.iterations() * kChurn);
}
BENCHMARK(BM_VmAlloc)->Arg(0)->Arg(500)->Arg(1900);

void BM_LuaAlloc(benchmark::State& state) {
  lua_State* lua = luaL_newstate();
  luaL_openlibs(lua);
  const std::string script = "live = {} for i = 1, " + std::to_string(state.range(0)) +
                             " do live[i] = {a = i, b = i, next = false} end\n"
                             "function churn(n) for i = 1, n do local t = {a = i, b = i, next = false} end end";
  luaL_dostring(lua, script.c_str());
  for (auto _ : state) {
    lua_getglobal(lua, "churn");
    lua_pushinteger(lua, kChurn);
    lua_call(lua, 1, 0);
  }
  state.SetItemsProcessed(state.iterations() * kChurn);
  lua_close(lua);
}
BENCHMARK(BM_LuaAlloc)->Arg(0)->Arg(500)->Arg(1900);

// The longest collection with the largest live set, in microseconds.
double maxPauseMicros() {
  ScriptVm vm(1900);
  double longest = 0;
  for (int i = 0; i < 200; ++i) {
    vm.call("B.Bench.Churn(int)", 300);
    const auto start = std::chrono::steady_clock::now();
    vm.core->collector()->collect();
    const std::chrono::duration<double, std::micro> pause = std::chrono::steady_clock::now() - start;
    longest = std::max(longest, pause.count());
  }
  return longest;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* live : {"0", "500", "1900"}) {
    auto ours = reporter.times.find(std::string("BM_VmAlloc/") + live);
    auto anchor = reporter.times.find(std::string("BM_LuaAlloc/") + live);
    if (ours != reporter.times.end() && anchor != reporter.times.end() && anchor->second > 0)
      std::printf("ratio vm-alloc-%s %.2f\n", live, ours->second / anchor->second);
  }
  for (const char* live : {"0", "500", "1900"}) {
    if (auto count = churnAllocations.find(live); count != churnAllocations.end())
      std::printf("allocations vm-alloc-%s %g per churn of %d objects\n", live, count->second, kChurn);
  }
  std::printf("pause-max-us %.1f\n", maxPauseMicros());
  return 0;
}
