// The built program on the sample set, headless on one recording: Logo, Title, its start button, the
// stage, the walk button and the back key ending the application; screenshots at fixed frames checked
// by colour probes at the places the stage's physics puts things. The recording runs twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "StageGeometry.h"
#include "StageRecording.h"
#include "support/files/TempDir.h"
#include "support/program/GameRun.h"
#include "support/program/Screenshot.h"

namespace {

namespace fs = std::filesystem;
using namespace sample::stagemap;

// Frames: the stage boots in e2e::kStageBoot and updates from the next; the walk button is let go on
// in 101; the back key in 140 reaches the stage's escape-enabled button.
constexpr int kFirstUpdate = e2e::kStageBoot + 1;
constexpr int kWalkRelease = 101;
constexpr int kBackKeyFrame = 140;
constexpr int kFallShot = 29;   // two updates into the stage
constexpr int kIdleShot = 100;  // everything at rest, the hero not yet told to walk
constexpr int kWalkShot = 135;

std::string recording() {
  return std::string(e2e::kToStage) + sample::tour::tap(kWalkRelease - 1, 7, kWalkButton.x, kWalkButton.y) +
         std::to_string(kBackKeyFrame) + " key back\n";
}

struct Probe {
  const char* what;
  float x, y;  // points from the bottom left, as the layout places them
  Colour colour;
};

// One run of the recording: its trace and the screenshots by frame.
struct StageRun {
  talatest::GameRun result;
  std::map<int, std::string> shots;  // PNG bytes
};

StageRun runRecording(const fs::path& dir) {
  fs::create_directories(dir);
  const std::string input = (dir / "input.txt").string();
  std::ofstream(input, std::ios::binary) << recording();
  std::vector<std::string> flags = {"--resources", TALA_SAMPLE_DIR, "--data",   (dir / "data").string(),
                                    "--headless",  "--size",        "720x1280", "--frames",
                                    "400",         "--input",       input};
  for (int frame : {kFallShot, kIdleShot, kWalkShot})
    flags.insert(flags.end(), {"--screenshot-at", std::to_string(frame) + ":" + (dir / (std::to_string(frame) + ".png")).string()});
  StageRun run;
  run.result = talatest::runGame(TALA_GAME_PROGRAM, dir, flags);
  for (int frame : {kFallShot, kIdleShot, kWalkShot})
    run.shots[frame] = talatest::readFile(dir / (std::to_string(frame) + ".png"));
  return run;
}

class StageRunTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    dir_ = new fs::path(talatest::makeTempDir("e2e"));
    first_ = new StageRun(runRecording(*dir_ / "first"));
    second_ = new StageRun(runRecording(*dir_ / "second"));
  }
  static void TearDownTestSuite() {
    fs::remove_all(*dir_);
    delete first_;
    delete second_;
    delete dir_;
  }
  // A failed run, a report on the error output or a missing screenshot fails every test with the message.
  void SetUp() override {
    for (const StageRun* run : {first_, second_}) {
      ASSERT_EQ(run->result.status, 0) << run->result.err;
      ASSERT_EQ(run->result.err, "") << "a report or warning on the error output";
      for (const auto& [frame, png] : run->shots) ASSERT_FALSE(png.empty()) << "no screenshot of frame " << frame;
    }
  }

  static void expectProbes(int frame, const std::vector<Probe>& probes) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    const talatest::Screenshot image(first_->shots.at(frame));
    ASSERT_EQ(image.width(), 720);
    ASSERT_EQ(image.height(), 1280);
    for (const Probe& p : probes) {
      const int x = static_cast<int>(p.x);
      const int y = static_cast<int>(p.y);
      const unsigned char* px = image.pixel(x, 1279 - y);
      ASSERT_NE(px, nullptr) << p.what << " at (" << x << ", " << y << ") is outside the picture";
      EXPECT_TRUE(image.near(x, 1279 - y, p.colour.r, p.colour.g, p.colour.b))
          << p.what << " at (" << x << ", " << y << "): " << int(px[0]) << "," << int(px[1]) << "," << int(px[2]);
    }
  }

  static fs::path* dir_;
  static StageRun* first_;
  static StageRun* second_;
};

fs::path* StageRunTest::dir_ = nullptr;
StageRun* StageRunTest::first_ = nullptr;
StageRun* StageRunTest::second_ = nullptr;

TEST_F(StageRunTest, TheRecordingGoesLogoTitleStageAndEndsOnTheBackKeyTwiceAlike) {
  const talatest::GameRun& r = first_->result;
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
  EXPECT_EQ(r.trace, second_->result.trace);
  for (const auto& [frame, png] : first_->shots) EXPECT_EQ(png, second_->shots.at(frame)) << "frame " << frame;
}

// Two updates in, the box has fallen by exactly two steps of 1/30 s (each step adds g dt to the speed,
// then moves by the speed: n steps fall g dt^2 n(n+1)/2), so physics moved in the script's steps and
// nowhere else; the lamp is dark.
TEST_F(StageRunTest, TheBoxFallsOneStepPerUpdateAndTheLampIsDark) {
  const int steps = kFallShot - kFirstUpdate + 1;
  const float dt = 1.0f / 30.0f;
  const float fall = 9.8f * dt * dt * float(steps * (steps + 1) / 2) * kPixelsPerMetre;
  const float top = kSensorBox.top() - fall;
  expectProbes(kFallShot, {
                              {"lamp dark", kLamp.x, kLamp.y, kLampOffColour},
                              {"box's top edge", kSensorBox.x, top - 1.5f, kSensorBoxColour},
                              {"above the box", kSensorBox.x, top + 1.5f, kBackgroundColour},
                              {"pedestal top, free", kPedestal.x, kPedestal.top() - 5, kPedestalColour},
                          });
}

// Each body rests on what is under it (the floor's top, the pedestal's top), at the places of the
// placement layout; the sensor box on pedestal 7 lights the lamp.
TEST_F(StageRunTest, BodiesRestWherePhysicsPutsThemAndTheLampIsLit) {
  const float floorTop = kFloor.top();
  const float boxY = kPedestal.top() + kSensorBox.height / 2;
  const auto onFloor = [&](const Box& b) { return floorTop + b.height / 2; };
  expectProbes(kIdleShot, {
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

// The walk button sets the scene's "walk" in the update of its release; the hero's update there asks
// for the walk state, which its state machine enters in the next update, and every step from then on
// moves it left by the walking speed times 1/30 s (it slides without friction). Its left edge tells one
// frame more or less apart, so the updater ran once per frame.
TEST_F(StageRunTest, TheHeroWalksAfterTheWalkButton) {
  const int firstStep = kWalkRelease + 2;
  const float walked = kWalkSpeed * kPixelsPerMetre * float(kWalkShot - firstStep + 1) / 30.0f;
  const float y = kFloor.top() + kHeroStart.height / 2;
  const float left = kHeroStart.left() - walked;
  expectProbes(kWalkShot, {
                              {"hero", left + kHeroStart.width / 2, y, kHeroColour},
                              {"hero's left edge", left + 1.5f, y, kHeroColour},
                              {"left of the hero", left - 1.5f, y, kBackgroundColour},
                              {"where the hero stood", kHeroStart.right() - 4, y, kBackgroundColour},
                          });
}

}  // namespace
