// Long headless runs of the built program, started as a user starts it (Mesa's rasteriser threads on):
// the memory it holds stops growing once it has warmed up. A short and a long run of the same input go
// side by side; the long one may hold only a little more at its peak than the short one did.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "StageGeometry.h"
#include "StageRecording.h"
#include "support/archive/SceneArchive.h"
#include "support/files/TempDir.h"
#include "support/program/GameRun.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWarmUpFrames = 500;
constexpr int kLongFrames = 2000;
// What the long run's 1,500 frames more may add to the peak: about 5 kB a frame.
constexpr long kGrowthBoundKb = 8 * 1024;

// The program as a user runs it: no rasteriser thread count, so Mesa starts its threads. An ASan build
// parks freed memory in a quarantine that would itself grow for a long while, so a small one; and no
// leak check at exit, which Mesa's threads can upset.
std::vector<std::string> userEnvironment() {
  const char* asan = std::getenv("ASAN_OPTIONS");
  return {"-uLP_NUM_THREADS",
          std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":detect_leaks=0:quarantine_size_mb=16"};
}

// The recorded way into the stage, then the walk button: the hero walks for the rest of the run.
std::vector<std::string> stageFlags(const fs::path& dir) {
  using sample::stagemap::kWalkButton;
  const std::string input = (dir / "stage.txt").string();
  std::ofstream(input, std::ios::binary)
      << e2e::kToStage << sample::tour::tap(e2e::kStageBoot + 10, 7, kWalkButton.x, kWalkButton.y);
  return {"--resources", TALA_SAMPLE_DIR, "--input", input};
}

std::string stageFault(const talatest::GameRun& run, int) {
  if (run.frameOf("boot Stage") < 0) return "the stage was not reached";
  return run.frameOf("application end") < 0 ? "" : "the application ended before the last frame";
}

// A scene that ends after one update and asks for itself: a new scene, and a new VM, every other frame.
std::vector<std::string> sceneChainFlags(const fs::path& dir) {
  fs::create_directories(dir / "res/tala");
  const std::vector<std::uint8_t> archive = talatest::sceneArchive({{.name = "Logo", .endAfter = 1, .next = ""}});
  std::ofstream(dir / "res/tala/Default.bin", std::ios::binary)
      .write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
  return {"--resources", (dir / "res").string()};
}

std::string sceneChainFault(const talatest::GameRun& run, int frames) {
  const auto switches = std::count(run.trace.begin(), run.trace.end(), "switch Logo -> Logo");
  return switches >= frames / 2 - 1 ? "" : std::to_string(switches) + " switches";
}

struct Soak {
  const char* name;
  std::vector<std::string> (*flags)(const fs::path& dir);
  // What went wrong if the run did not go on as it should to its last frame; empty when it did.
  std::string (*fault)(const talatest::GameRun& run, int frames);
};

void PrintTo(const Soak& soak, std::ostream* out) { *out << soak.name; }

class LongRunMemoryTest : public ::testing::TestWithParam<Soak> {
protected:
  void SetUp() override { dir = talatest::makeTempDir("e2e-memory"); }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_P(LongRunMemoryTest, ResidentSizeStaysFlatAfterWarmUp) {
  const std::vector<std::string> input = GetParam().flags(dir);
  talatest::StartedGame games[2];
  const int frames[2] = {kWarmUpFrames, kLongFrames};
  for (int i = 0; i < 2; ++i) {
    const fs::path runDir = dir / std::to_string(frames[i]);
    fs::create_directories(runDir);
    std::vector<std::string> flags = input;
    flags.insert(flags.end(), {"--data", (runDir / "data").string(), "--headless", "--frames", std::to_string(frames[i])});
    games[i] = talatest::startGame(TALA_GAME_PROGRAM, runDir, flags, "", userEnvironment());
  }
  long peakKb[2] = {0, 0};
  talatest::GameRun runs[2];
  for (int i = 0; i < 2; ++i) runs[i] = talatest::finishGame(games[i], &peakKb[i]);
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(runs[i].status, 0) << frames[i] << " frames: " << runs[i].err;
    EXPECT_EQ(GetParam().fault(runs[i], frames[i]), "") << frames[i] << " frames";
  }
  EXPECT_LT(peakKb[1] - peakKb[0], kGrowthBoundKb)
      << "peak resident size " << peakKb[0] / 1024 << " MB after " << kWarmUpFrames << " frames, "
      << peakKb[1] / 1024 << " MB after " << kLongFrames;
}

INSTANTIATE_TEST_SUITE_P(Runs, LongRunMemoryTest,
                         ::testing::Values(Soak{"Stage", &stageFlags, &stageFault},
                                           Soak{"SceneChain", &sceneChainFlags, &sceneChainFault}),
                         [](const ::testing::TestParamInfo<Soak>& info) { return std::string(info.param.name); });

}  // namespace
