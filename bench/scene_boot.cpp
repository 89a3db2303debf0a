// One script scene's boot and teardown as the scene host does them (settings, VM, every namespace
// registered, load and link of an archive importing every registered declaration, "Create()",
// "onStart", listeners; then the teardown), against the 1/30 s a frame has. A switch must fit in a
// frame. Then 1,000 switches in a row: the resident memory after the last against after the 100th.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "2d/CCScene.h"
#include "RatioReporter.h"
#include "base/CCAutoreleasePool.h"
#include "base/CCDirector.h"
#include "bind/Hub.h"
#include "platform/CCFileUtils.h"
#include "scn/TalaScene.h"
#include "support/archive/ArchiveWriter.h"
#include "support/archive/CodeBuilder.h"
#include "talavm/TalaSetting.h"
#include "talavm/VMCore.h"
#include "talavm/VMFunction.h"
#include "talavm/VMModule.h"
#include "talavm/VMObjectType.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 30;

// "Scn.Bench.Scene" with Create() and onStart(Scn.System), importing every native declaration the hub
// registers, so the link resolves all of them.
std::vector<std::uint8_t> benchArchive() {
  talavm::TalaSetting* settings = talavm::TalaSetting::instance();
  settings->setAllocator([](std::uint64_t bytes) { return std::malloc(bytes); }, [](void* p) { std::free(p); });
  settings->setMethodsPerClass(140);
  talatest::ModuleDef module;
  {
    talavm::VMCore core(settings);
    const std::uint32_t builtIn = core.modules().count();
    bind::registerAll(core);
    for (std::uint32_t i = builtIn; i < core.modules().count(); ++i) {
      const talavm::VMObjectType* type = core.modules()[i]->classes[0];
      for (std::uint32_t f = 0; f < type->functionCount; ++f) module.importFunction(type->name, type->functions[f]->name);
    }
  }
  talatest::ClassDef& cls = module.addClass("Scn.Bench.Scene");
  talatest::CodeBuilder create;
  create.opBx(talavm::kOpNew, 0, static_cast<std::uint16_t>(module.importName("Scn.Bench.Scene"))).ret();
  cls.function("Scn.Bench.Scene Create()", talatest::kExport | talatest::kHasResult, create.code(), 1);
  talatest::CodeBuilder start;
  start.ret();
  cls.function("void onStart(Scn.System)", talatest::kExport, start.code(), 2);
  // The class goes first: the archive names its module after it.
  std::swap(module.classes.front(), module.classes.back());
  return talatest::archiveOf({module});
}

void bootAndTearDown() {
  cocos2d::Scene* scene = scn::Tala::createScene("Bench");
  scene->retain();
  cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
  scene->release();
}

void BM_SceneBoot(benchmark::State& state) {
  for (auto _ : state) bootAndTearDown();
}
BENCHMARK(BM_SceneBoot)->Unit(benchmark::kMillisecond);

long residentKiB() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "scene-boot-bench";
  std::filesystem::create_directories(dir / "tala");
  const std::vector<std::uint8_t> archive = benchArchive();
  std::ofstream(dir / "tala/Default.bin", std::ios::binary)
      .write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
  cocos2d::FileUtils::getInstance()->setSearchPaths({dir.string() + "/"});

  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto boot = reporter.times.find("BM_SceneBoot");
  if (boot != reporter.times.end()) std::printf("ratio scene-boot %.4f\n", boot->second / 1000.0 / kFrameSeconds);

  long after100 = 0;
  for (int i = 1; i <= 1000; ++i) {
    bootAndTearDown();
    if (i == 100) after100 = residentKiB();
  }
  const long after1000 = residentKiB();
  std::printf("resident memory after 100 switches %ld KiB, after 1000 %ld KiB\n", after100, after1000);
  std::printf("ratio scene-switch-memory %.4f\n", static_cast<double>(after1000) / static_cast<double>(after100));
  std::filesystem::remove_all(dir);
  return 0;
}
