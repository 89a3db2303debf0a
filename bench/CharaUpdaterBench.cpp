// One frame of a full stage of characters: 5 lists of 64, each character with a custom object whose
// begin, update and end hooks count their calls, a state whose "procUpdate" counts its calls, and a
// script call that counts its slices and waits a frame after each. The updater runs its three passes.
// The anchor does the same counting through plain C++ virtual calls over the same five lists. Both
// count the same calls first; the goal is under 1 ms per frame.
#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "nobj/CharaUpdater.h"
#include "nobj/SChara.h"
#include "support/archive/ArchiveWriter.h"
#include "support/archive/CodeBuilder.h"
#include "talavm/StateChangerClass.h"
#include "talavm/TalaSetting.h"
#include "talavm/VMCallContext.h"
#include "talavm/VMCore.h"
#include "talavm/VMHostHeap.h"
#include "talavm/VMObjectType.h"
#include "talavm/VMRunner.h"

namespace {

using namespace talatest;
using namespace talavm;

constexpr int kLists = nobj::CharaUpdater::kListCount;
constexpr int kPerList = nobj::CharaList::kCapacity;

void* mallocBytes(std::uint64_t bytes) { return std::malloc(bytes); }
void freeBytes(void* p) { std::free(p); }

// What one character counted.
struct Counts {
  std::int32_t begin, update, end, proc, slices;
  bool operator==(const Counts&) const = default;
};

// "B.Custom" {begin, update, end, slices}: its hooks count; "B.Walk" {proc}: its "procUpdate()" counts;
// "B.S.Exec(B.Custom)" counts a slice and waits a frame, forever; the builder of state machines.
std::vector<uint8_t> benchArchive() {
  ModuleDef module;
  ConstantPool pool(module.constants);
  auto counter = [&](const std::string& field) {
    const auto slot = static_cast<uint8_t>(module.importName(field));
    CodeBuilder code;
    code.op(kOpLoad32Member, 1, 0, slot).op(kOpAddInt, 1, 1, pool.kInt(1)).op(kOpStore32Member, 0, 1, slot).ret();
    return code.code();
  };
  ClassDef& custom = module.addClass("B.Custom");
  custom.field("begin", "int").field("update", "int").field("end", "int").field("slices", "int");
  custom.function("void onProcBegin()", kExport, counter("B.Custom.begin"), 2);
  custom.function("void onProcUpdate()", kExport, counter("B.Custom.update"), 2);
  custom.function("void onProcEnd()", kExport, counter("B.Custom.end"), 2);

  ClassDef& walk = module.addClass("B.Walk", kStruct);
  walk.field("proc", "int");
  walk.function("void procUpdate()", kExport, counter("B.Walk.proc"), 2);

  const auto slices = static_cast<uint8_t>(module.importName("B.Custom.slices"));
  CodeBuilder exec;
  auto loop = exec.label();
  exec.opBx(kOpLoadConst, 2, static_cast<uint16_t>(pool.u32(1)));
  exec.bind(loop)
      .op(kOpLoad32Member, 1, 0, slices)
      .op(kOpAddInt, 1, 1, pool.kInt(1))
      .op(kOpStore32Member, 0, 1, slices)
      .op(kOpWait, 2)
      .jump(kOpJump, 0, loop);
  module.addClass("B.S").function("void Exec(B.Custom)", kExport, exec.code(), 3);

  CodeBuilder builder;
  builder.opBx(kOpNew, 2, static_cast<uint16_t>(module.importName("Tala.StateChangerClass")))
      .op(kOpMove, 3, 2)
      .op(kOpMove, 4, 1)
      .opBx(kOpCallNative, 3, static_cast<uint16_t>(module.importFunction("Tala.StateChangerClass", "void this(int)")))
      .op(kOpMove, 0, 2)
      .ret();
  module.addClass("NObj.TalaObjectBuilder")
      .function("object CreateStateChangerClass(int)", kExport | kHasResult, builder.code(), 6);
  return archiveOf({module});
}

// The scene host's VM with 320 characters in the five lists of one updater.
struct Stage {
  Stage() : image(benchArchive()) {
    settings.setAllocator(&mallocBytes, &freeBytes);
    settings.setRunnerAllocator(&mallocBytes, &freeBytes);
    settings.setFrameStep(2);
    host.install(settings);
    core = std::make_unique<VMCore>(&settings);
    core->load(image.data(), image.size());
    core->link(nullptr);
    caller = std::make_unique<VMRunner>(core.get(), 64);
    VMCallContext context(caller.get());
    VMObjectType* customType = core->findTypeByName("B.Custom");
    updater = nobj::CharaUpdater::New();
    std::int32_t walk[2] = {};  // script structs take whole words
    for (int list = 0; list < kLists; ++list) {
      for (int i = 0; i < kPerList; ++i) {
        nobj::SChara* chara = nobj::SChara::New(&context);
        if (chara == nullptr) std::abort();
        void* object = core->gcAlloc(static_cast<std::uint64_t>(customType->size), customType, {});
        chara->setCustom(VMObjectRef::make(object));
        chara->stateChanger()->machine()->setNextState("B.Walk", walk, &context);
        chara->script()->setObj(VMObjectRef::make(object));
        chara->script()->start("B.S");
        updater->list(static_cast<nobj::CharaUpdater::ListIndex>(list)).add(chara);
        charas.push_back(chara);
      }
    }
  }
  ~Stage() {
    nobj::CharaUpdater::Delete(updater);
    for (nobj::SChara* chara : charas) nobj::SChara::Delete(chara);
    caller.reset();
    core.reset();
  }
  Counts counts(int i) const {
    // Script fields take a word each.
    const auto* custom = static_cast<const std::int32_t*>(charas[static_cast<std::size_t>(i)]->custom().get());
    const auto* machine = charas[static_cast<std::size_t>(i)]->stateChanger()->machine();
    return {custom[0], custom[2], custom[4], *reinterpret_cast<const std::int32_t*>(machine->currentData()),
            custom[6]};
  }

  TalaSetting settings;
  VMHostHeap host;
  std::vector<uint8_t> image;
  std::unique_ptr<VMCore> core;
  std::unique_ptr<VMRunner> caller;
  nobj::CharaUpdater* updater = nullptr;
  std::vector<nobj::SChara*> charas;
};

// The anchor: the same counts through virtual calls, in the same three passes.
class NativeBase {
public:
  virtual ~NativeBase() = default;
  virtual void procBegin() = 0;
  virtual void procUpdate() = 0;
  virtual void procEnd() = 0;
};

class NativeChara final : public NativeBase {
public:
  // A started script runs its first slice at once.
  NativeChara() { counts.slices = 1; }
  void procBegin() override { ++counts.begin; }
  void procUpdate() override {
    ++counts.slices;
    ++counts.proc;
    ++counts.update;
  }
  void procEnd() override { ++counts.end; }

  Counts counts{};
};

struct NativeStage {
  NativeStage() {
    for (auto& list : lists) {
      for (auto& chara : list) {
        owned.push_back(std::make_unique<NativeChara>());
        chara = owned.back().get();
      }
    }
  }
  void update() {
    for (auto& list : lists)
      for (NativeBase* c : list) c->procBegin();
    for (auto& list : lists)
      for (NativeBase* c : list) c->procUpdate();
    for (auto& list : lists)
      for (NativeBase* c : list) c->procEnd();
  }

  std::array<std::array<NativeBase*, kPerList>, kLists> lists{};
  std::vector<std::unique_ptr<NativeChara>> owned;
};

void BM_CharaUpdaterFrame(benchmark::State& state) {
  Stage stage;
  for (auto _ : state) stage.updater->update();
}
BENCHMARK(BM_CharaUpdaterFrame);

void BM_NativeVirtualFrame(benchmark::State& state) {
  NativeStage stage;
  for (auto _ : state) {
    stage.update();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_NativeVirtualFrame);

// Both stages count the same calls over a few frames.
bool countsAgree() {
  Stage ours;
  NativeStage anchor;
  for (int frame = 0; frame < 5; ++frame) {
    ours.updater->update();
    anchor.update();
  }
  for (int i = 0; i < kLists * kPerList; ++i) {
    const Counts o = ours.counts(i);
    const Counts a = anchor.owned[static_cast<std::size_t>(i)]->counts;
    if (!(o == a)) {
      std::fprintf(stderr, "character %d: ours %d %d %d %d %d, native %d %d %d %d %d\n", i, o.begin, o.update, o.end,
                   o.proc, o.slices, a.begin, a.update, a.end, a.proc, a.slices);
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (!countsAgree()) return 1;
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto o = reporter.times.find("BM_CharaUpdaterFrame");
  const auto a = reporter.times.find("BM_NativeVirtualFrame");
  if (o != reporter.times.end() && a != reporter.times.end() && a->second > 0) {
    std::printf("frame ours %.1f us, native %.3f us (goal: under 1000 us)\n", o->second / 1e3, a->second / 1e3);
    std::printf("ratio chara-update %.2f\n", o->second / a->second);
  }
  return 0;
}
