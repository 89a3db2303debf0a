// The built program on the sample set, headless on one recording: Logo, Title, its start button, the
// stage and the back key ending the application; screenshots checked by colour probes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/CCPngCodec.h"
#include "support/program/GameRun.h"

namespace {

namespace fs = std::filesystem;

// Frames: a swipe in 7 brings Logo's wipe in, which ends Logo in 14; Title boots in 15; its start button
// is let go on in 26, so Title switches there and the stage boots in 27; the back key in 140 reaches the
// stage's escape-enabled button.
constexpr const char* kRecording =
    "6 down 3 300 900\n"
    "7 move 3 300 700\n"
    "8 up 3 300 700\n"
    "25 down 5 360 980\n"
    "26 up 5 360 980\n"
    "140 key back\n";
constexpr int kShotFrame = 120;  // the box at rest on the floor

class StageRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "e2e-XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
    input = (dir / "input.txt").string();
    std::ofstream(input, std::ios::binary) << kRecording;
  }
  void TearDown() override { fs::remove_all(dir); }

  // A run of the recording; a failed run fails the test with its error output.
  talatest::GameRun run(const std::string& frames, const std::string& shot = "") {
    std::vector<std::string> flags = {"--resources", TALA_SAMPLE_DIR, "--data",   (dir / "data").string(),
                                      "--headless",  "--size",        "720x1280", "--frames",
                                      frames,        "--input",       input};
    if (!shot.empty()) flags.insert(flags.end(), {"--screenshot", shot});
    talatest::GameRun r = talatest::runGame(TALA_GAME_PROGRAM, dir, flags);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "") << "a report or warning on the error output";
    return r;
  }

  fs::path dir;
  std::string input;
};

TEST_F(StageRunTest, TheRecordingGoesLogoTitleStageAndEndsOnTheBackKey) {
  const talatest::GameRun r = run("400");
  EXPECT_EQ(r.frameOf("switch Logo -> Title"), 14);
  EXPECT_EQ(r.frameOf("switch Title -> Stage"), 26);
  EXPECT_EQ(r.frameOf("boot Stage"), 27);
  EXPECT_EQ(r.frameOf("application end"), 140);
  EXPECT_EQ(r.frameOf("vm destroyed Stage live 0"), 141);
  int live = 0;
  for (const std::string& e : r.trace) {
    if (e.rfind("vm created", 0) == 0) ++live;
    if (e.rfind("vm destroyed", 0) == 0) --live;
    EXPECT_LE(live, 1) << e;
  }
  EXPECT_EQ(live, 0);
}

TEST_F(StageRunTest, TheBoxRestsOnTheFloorWherePhysicsPutsItAndRunsRepeatToTheByte) {
  const std::string first = (dir / "first.png").string();
  const std::string second = (dir / "second.png").string();
  run(std::to_string(kShotFrame), first);
  run(std::to_string(kShotFrame), second);
  const std::string bytes = talatest::readFile(first);
  ASSERT_FALSE(bytes.empty()) << "no screenshot";
  EXPECT_EQ(bytes, talatest::readFile(second));

  std::string error;
  cocos2d::png::Decoded image;
  ASSERT_TRUE(
      cocos2d::png::decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), image, error))
      << error;
  ASSERT_EQ(image.width, 720);
  ASSERT_EQ(image.height, 1280);
  // Points from the bottom left, as the layout places them.
  const auto near = [&](int x, int y, int r, int g, int b) {
    const unsigned char* p = &image.pixels[(static_cast<std::size_t>(1279 - y) * 720 + x) * 4];
    return std::abs(p[0] - r) <= 3 && std::abs(p[1] - g) <= 3 && std::abs(p[2] - b) <= 3;
  };
  // The floor's top is 160 pt up; the 70 pt box rests with its centre 35 pt above it.
  const struct {
    const char* what;
    int x, y, r, g, b;
  } probes[] = {
      {"floor", 100, 140, 120, 80, 40},           {"box centre", 360, 195, 220, 60, 40},
      {"box bottom edge", 360, 163, 220, 60, 40}, {"box top edge", 360, 227, 220, 60, 40},
      {"above the box", 360, 240, 40, 40, 60},    {"where the box started", 360, 840, 40, 40, 60},
  };
  for (const auto& p : probes) EXPECT_TRUE(near(p.x, p.y, p.r, p.g, p.b)) << p.what;
}

}  // namespace
