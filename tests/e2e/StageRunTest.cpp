// The built program on the sample set, headless on one recording: Logo, Title, its start button, the
// stage and the back key ending the application; screenshots checked by colour probes at the places
// the stage's physics puts things.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "StageGeometry.h"
#include "platform/CCPngCodec.h"
#include "support/program/GameRun.h"

namespace {

namespace fs = std::filesystem;
using namespace sample::stagemap;

// Frames: a swipe in 7 brings Logo's wipe in, which ends Logo in 14; Title boots in 15; its start button
// is let go on in 26, so Title switches there and the stage boots in 27 and updates from 28; the back
// key in 140 reaches the stage's escape-enabled button.
constexpr const char* kToStage =
    "6 down 3 300 900\n"
    "7 move 3 300 700\n"
    "8 up 3 300 700\n"
    "25 down 5 360 980\n"
    "26 up 5 360 980\n";
constexpr int kFirstUpdate = 28;
constexpr int kBackKeyFrame = 140;
constexpr int kRestFrame = 120;  // everything at rest; the hero has not been told to walk
constexpr int kWalkTap = 60;     // the walk button is let go on in the frame after
constexpr int kWalkShotFrame = 110;

struct Probe {
  const char* what;
  float x, y;  // points from the bottom left, as the layout places them
  Colour colour;
};

class StageRunTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "e2e-XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
  }
  void TearDown() override { fs::remove_all(dir); }

  // A run of the recording `more` appended to the way to the stage; a failed run, a report on the error
  // output or a missing screenshot fails the test with the message.
  talatest::GameRun run(int frames, const std::string& more, const std::string& shot = "") {
    const std::string input = (dir / "input.txt").string();
    std::ofstream(input, std::ios::binary) << kToStage << more;
    std::vector<std::string> flags = {"--resources", TALA_SAMPLE_DIR,          "--data",   (dir / "data").string(),
                                      "--headless",  "--size",                 "720x1280", "--frames",
                                      std::to_string(frames), "--input", input};
    if (!shot.empty()) flags.insert(flags.end(), {"--screenshot", shot});
    talatest::GameRun r = talatest::runGame(TALA_GAME_PROGRAM, dir, flags);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "") << "a report or warning on the error output";
    if (!shot.empty()) {
      EXPECT_TRUE(fs::exists(shot)) << "no screenshot " << shot;
    }
    return r;
  }
  // The screenshot of the last of `frames`, as PNG bytes.
  std::string shot(int frames, const std::string& more, const std::string& name) {
    const std::string path = (dir / name).string();
    run(frames, more, path);
    return talatest::readFile(path);
  }

  static void expectProbes(const std::string& png, const std::vector<Probe>& probes) {
    std::string error;
    cocos2d::png::Decoded image;
    ASSERT_TRUE(cocos2d::png::decode(reinterpret_cast<const unsigned char*>(png.data()), png.size(), image, error))
        << error;
    ASSERT_EQ(image.width, 720);
    ASSERT_EQ(image.height, 1280);
    for (const Probe& p : probes) {
      const int x = static_cast<int>(p.x);
      const int y = static_cast<int>(p.y);
      const unsigned char* px = &image.pixels[(static_cast<std::size_t>(1279 - y) * 720 + x) * 4];
      EXPECT_TRUE(std::abs(px[0] - p.colour.r) <= 3 && std::abs(px[1] - p.colour.g) <= 3 &&
                  std::abs(px[2] - p.colour.b) <= 3)
          << p.what << " at (" << x << ", " << y << "): " << int(px[0]) << "," << int(px[1]) << "," << int(px[2]);
    }
  }

  fs::path dir;
};

TEST_F(StageRunTest, TheRecordingGoesLogoTitleStageAndEndsOnTheBackKey) {
  const talatest::GameRun r = run(400, std::to_string(kBackKeyFrame) + " key back\n");
  EXPECT_EQ(r.frameOf("switch Logo -> Title"), 14);
  EXPECT_EQ(r.frameOf("switch Title -> Stage"), 26);
  EXPECT_EQ(r.frameOf("boot Stage"), kFirstUpdate - 1);
  EXPECT_EQ(r.frameOf("call Stage update(float)"), kFirstUpdate);
  EXPECT_EQ(r.frameOf("application end"), kBackKeyFrame);
  EXPECT_EQ(r.frameOf("vm destroyed Stage live 0"), kBackKeyFrame + 1);
  int live = 0;
  for (const std::string& e : r.trace) {
    if (e.rfind("vm created", 0) == 0) ++live;
    if (e.rfind("vm destroyed", 0) == 0) --live;
    EXPECT_LE(live, 1) << e;
  }
  EXPECT_EQ(live, 0);
}

// Each body rests on what is under it (the floor's top, the pedestal's top), at the places of the
// placement layout; the sensor box on pedestal 7 lights the lamp.
TEST_F(StageRunTest, BodiesRestWherePhysicsPutsThemAndTheLampIsLitRunsRepeatToTheByte) {
  const std::string first = shot(kRestFrame, "", "first.png");
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, shot(kRestFrame, "", "second.png"));
  const float floorTop = kFloor.top();
  const float boxY = kPedestal.top() + kSensorBox.height / 2;
  const auto onFloor = [&](const Box& b) { return floorTop + b.height / 2; };
  expectProbes(first, {
                          {"floor", 100, kFloor.y, kFloorColour},
                          {"pedestal", kPedestal.x, kPedestal.y, kPedestalColour},
                          {"box centre", kSensorBox.x, boxY, kSensorBoxColour},
                          {"box bottom edge", kSensorBox.x, kPedestal.top() + 3, kSensorBoxColour},
                          {"box top edge", kSensorBox.x, boxY + kSensorBox.height / 2 - 3, kSensorBoxColour},
                          {"above the box", kSensorBox.x, boxY + kSensorBox.height / 2 + 5, kBackgroundColour},
                          {"where the box started", kSensorBox.x, kSensorBox.y, kBackgroundColour},
                          {"prop from the body list", kProp.x, onFloor(kProp), kPropColour},
                          {"above the prop", kProp.x, floorTop + kProp.height + 5, kBackgroundColour},
                          {"client", kClient.x, onFloor(kClient), kNpcColour},
                          {"extra", kExtra.x, onFloor(kExtra), kNpcColour},
                          {"hero idle at the start", kHeroStart.x, onFloor(kHeroStart), kHeroColour},
                          {"lamp lit", kLamp.x, kLamp.y, kLampOnColour},
                      });
}

// Two updates in, the box has fallen by exactly two steps of 1/30 s (each step adds g dt to the speed,
// then moves by the speed: n steps fall g dt^2 n(n+1)/2), so physics moved in the script's steps and
// nowhere else; the lamp is dark.
TEST_F(StageRunTest, TheBoxFallsOneStepPerUpdateAndTheLampIsDark) {
  const int steps = 2;
  const float dt = 1.0f / 30.0f;
  const float fall = 9.8f * dt * dt * float(steps * (steps + 1) / 2) * kPixelsPerMetre;
  const float top = kSensorBox.top() - fall;
  expectProbes(shot(kFirstUpdate + steps - 1, "", "falling.png"),
               {
                   {"lamp dark", kLamp.x, kLamp.y, kLampOffColour},
                   {"box's top edge", kSensorBox.x, top - 1.5f, kSensorBoxColour},
                   {"above the box", kSensorBox.x, top + 1.5f, kBackgroundColour},
                   {"pedestal top, free", kPedestal.x, kPedestal.top() - 5, kPedestalColour},
               });
}

// The walk button sets the scene's "walk"; the hero's next update asks for the walk state, which its
// state machine enters in the update after, and the steps from then on move it left at walking speed.
TEST_F(StageRunTest, TheHeroWalksAfterTheWalkButton) {
  if (talatest::readFile(fs::path(TALA_SAMPLE_DIR) / "CS/Scene/Stage.csb").find("Walk") == std::string::npos)
    GTEST_SKIP() << "the stage has no walk button";
  const std::string tap = std::to_string(kWalkTap) + " down 7 " + std::to_string(int(kWalkButton.x)) + " " +
                          std::to_string(int(1280 - kWalkButton.y)) + "\n" + std::to_string(kWalkTap + 1) +
                          " up 7 " + std::to_string(int(kWalkButton.x)) + " " +
                          std::to_string(int(1280 - kWalkButton.y)) + "\n";
  // Set in the frame of the release, asked for there, entered one update later, moving from the next step.
  const int firstStep = kWalkTap + 1 + 2;
  const float walked = kWalkSpeed * kPixelsPerMetre * float(kWalkShotFrame - firstStep + 1) / 30.0f;
  const float y = kFloor.top() + kHeroStart.height / 2;
  const float x = kHeroStart.x - walked;
  expectProbes(shot(kWalkShotFrame, tap, "walk.png"),
               {
                   {"hero, walked", x, y, kHeroColour},
                   {"hero's left edge", x - kHeroStart.width / 2 + 4, y, kHeroColour},
                   {"left of the hero", x - kHeroStart.width / 2 - 4, y, kBackgroundColour},
                   {"where the hero stood", kHeroStart.right() - 4, y, kBackgroundColour},
               });
}

}  // namespace
