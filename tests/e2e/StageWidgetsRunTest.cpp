// The stage's widgets on a headless run of the built program on the sample's tour: a list flung with
// inertia, a page view flung a page on, a scroll view dragged, text typed into a field and echoed on
// Return, the walk button heard. Screenshots of given frames are checked by colour probes at places computed from
// the widgets' geometry and the scroll views' motion; the capture of the mix by the tones it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "StageGeometry.h"
#include "Tour.h"
#include "WidgetGeometry.h"
#include "support/audio/ToneTrack.h"
#include "support/files/TempDir.h"
#include "support/program/GameRun.h"
#include "support/program/Screenshot.h"

namespace {

namespace fs = std::filesystem;
using namespace sample::widgetmap;

constexpr float kDt = 1.0f / 30;
constexpr std::size_t kFrameSamples = 1600;  // the capture's block per frame

using namespace sample::tour;

// Screenshots.
constexpr int kStartShot = 30;
constexpr int kMidFlingShot = 52;
constexpr int kTypedShot = kTyped + 1;
constexpr int kSettledShot = 100;
constexpr int kScrolledShot = 120;

// Frame pixels, from the top, of a point in layout points.
int top(float y) { return static_cast<int>(1280 - y); }

// Where the list's inner container is (its y in the list, points) at the end of frame `frame`: the
// list starts with row kFirstCentreRow centred, follows the finger, and from the release coasts with
// the list's inertia (the measured speed times 0.7, a movement of 0.95 times that, over the fourth root
// of speed / 70 seconds, eased out with the fifth power) to the row whose centre lies nearest the place
// the movement would have brought to the centre.
struct ListMotion {
  float viewCentre = kList.height / 2;
  float rowCentre(int row) const { return kRowHeight * float(kRowColours.size()) - kRowHeight * (float(row) + 0.5f); }
  float centring(int row) const { return viewCentre - rowCentre(row); }  // the container's y
  float start = centring(kFirstCentreRow);
  float dragged = start + kFlingStep * kFlingMoves;
  float speed = 0.7f * kFlingStep * kFlingMoves / (kDt * (kFlingMoves + 1));
  float movement = 0.95f * speed;
  int finalRow() const {
    const float aimed = viewCentre - dragged - movement;  // in the container
    return static_cast<int>(std::lround((rowCentre(0) - aimed) / kRowHeight));
  }
  float at(int frame) const {
    if (frame < kListRelease) return start;
    const float duration = std::sqrt(std::sqrt(speed / 70));
    const float t = std::min(1.0f, float(frame - kListRelease + 1) * kDt / duration);
    const float eased = 1 - std::pow(1 - t, 5.0f);
    return dragged + (centring(finalRow()) - dragged) * eased;
  }
  // The screen y (points) of the lower edge of `row` at that frame.
  float rowBottom(int row, int frame) const {
    return bottom(kList) + at(frame) + rowCentre(row) - kRowHeight / 2;
  }
};

struct Probe {
  std::string what;
  float x, y;  // layout points from the bottom left
  Colour colour;
};

class Shot {
public:
  explicit Shot(const std::string& bytes) : image_(bytes) {}
  void expect(const std::vector<Probe>& probes) const {
    ASSERT_EQ(image_.width(), 720);
    ASSERT_EQ(image_.height(), 1280);
    for (const Probe& p : probes) {
      const unsigned char* px = pixel(int(p.x), top(p.y));
      ASSERT_NE(px, nullptr) << p.what << " at (" << p.x << ", " << p.y << ") is outside the picture";
      EXPECT_TRUE(image_.near(int(p.x), top(p.y), p.colour.r, p.colour.g, p.colour.b))
          << p.what << " at (" << p.x << ", " << p.y << "): " << int(px[0]) << "," << int(px[1]) << "," << int(px[2]);
    }
  }
  // The text's coverage inside the box on the text ground: each pixel's share of the way from the
  // ground's colour to the text's, summed. Unlike a count of bright pixels it does not change with
  // where between pixels the text lands.
  float ink(const Box& box) const {
    float sum = 0;
    for (int y = top(box.top()); y < top(bottom(box)); ++y)
      for (int x = int(box.left()); x < int(box.right()); ++x)
        sum += float(pixel(x, y)[1] - kTextGround.g) / float(kTextColour.g - kTextGround.g);
    return sum;
  }

  // The pixels inside the box that are far from the colour at its corner: a button's title on its
  // plain mark.
  int titleInk(const Box& box) const {
    const unsigned char* ground = pixel(int(box.left()) + 2, top(box.top()) + 2);
    int ink = 0;
    for (int y = top(box.top()) + 4; y < top(bottom(box)) - 4; ++y)
      for (int x = int(box.left()) + 4; x < int(box.right()) - 4; ++x) {
        const unsigned char* px = pixel(x, y);
        bool far = false;
        for (int c = 0; c < 3; ++c) far = far || std::abs(int(px[c]) - int(ground[c])) > 40;
        ink += far;
      }
    return ink;
  }

private:
  const unsigned char* pixel(int x, int y) const { return image_.pixel(x, y); }
  talatest::Screenshot image_;
};

class StageWidgetsRunTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    dir = talatest::makeTempDir("e2e-widgets");
    first = new talatest::GameRun(run("first"));
  }
  static void TearDownTestSuite() {
    delete first;
    fs::remove_all(dir);
  }

  // The sample's tour, with a screenshot of each checked frame and the capture, into the folder `name`.
  static talatest::GameRun run(const std::string& name) {
    const fs::path out = dir / name;
    fs::create_directories(out);
    const std::string input = (fs::path(TALA_SAMPLE_DIR) / "tour.txt").string();
    std::vector<std::string> flags = {"--resources", TALA_SAMPLE_DIR, "--data", (out / "data").string(), "--headless",
                                      "--size", "720x1280", "--input", input, "--capture", (out / "mix.wav").string()};
    for (int frame : {kStartShot, kMidFlingShot, kTypedShot, kSettledShot, kScrolledShot})
      flags.insert(flags.end(), {"--screenshot-at", std::to_string(frame) + ":" + shotPath(name, frame)});
    for (const TourShot& shot : tourShots())
      flags.insert(flags.end(), {"--screenshot-at", std::to_string(shot.frame) + ":" + tourShotPath(name, shot)});
    return talatest::runGame(TALA_GAME_PROGRAM, out, flags);
  }
  // The screenshots the tour file names in its "# screenshot <frame> <name>" lines.
  struct TourShot {
    int frame;
    std::string name;
  };
  static std::vector<TourShot> tourShots() {
    std::vector<TourShot> shots;
    std::istringstream lines(talatest::readFile(fs::path(TALA_SAMPLE_DIR) / "tour.txt"));
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      std::string hash, word;
      TourShot shot;
      if (words >> hash >> word >> shot.frame >> shot.name && hash == "#" && word == "screenshot")
        shots.push_back(shot);
    }
    return shots;
  }
  static std::string tourShotPath(const std::string& name, const TourShot& shot) {
    return (dir / name / ("tour-" + shot.name + ".png")).string();
  }
  static std::string shotPath(const std::string& name, int frame) {
    return (dir / name / ("at" + std::to_string(frame) + ".png")).string();
  }
  static Shot shot(int frame) { return Shot(talatest::readFile(shotPath("first", frame))); }

  void SetUp() override {
    ASSERT_EQ(first->status, 0) << first->err;
    ASSERT_EQ(first->err, "") << "a report or warning on the error output";
    ASSERT_EQ(first->frameOf("boot Stage"), kStageBoot) << "the recording's frames assume the stage from there";
  }

  static fs::path dir;
  static talatest::GameRun* first;
};

fs::path StageWidgetsRunTest::dir;
talatest::GameRun* StageWidgetsRunTest::first = nullptr;

// The tour quits by itself after its last screenshot. Each screenshot it names shows its scene (told by
// the background), the last one the stage, and each button shows its title.
TEST_F(StageWidgetsRunTest, TheToursScreenshotsShowEachSceneAndTheButtonsTitles) {
  const std::vector<TourShot> shots = tourShots();
  ASSERT_EQ(shots.size(), std::size(kScreenshots));
  EXPECT_EQ(shots.back().name.rfind("stage", 0), 0u) << "the tour ends on the stage";
  // Title's start button and the stage's quit button, as their layouts place them, and the walk button.
  constexpr Box kStartButton{360, 300, 300, 120};
  constexpr Box kQuitButton{640, 1220, 120, 80};
  const struct {
    const char* scene;
    Colour background;
    std::vector<Box> buttons;
  } scenes[] = {
      {"logo", {20, 30, 90}, {}},
      {"title", {30, 110, 60}, {kStartButton}},
      {"stage", sample::stagemap::kBackgroundColour, {kQuitButton, sample::stagemap::kWalkButton}},
  };
  for (const TourShot& tourShot : shots) {
    SCOPED_TRACE(tourShot.name + " at frame " + std::to_string(tourShot.frame));
    const Shot image(talatest::readFile(tourShotPath("first", tourShot)));
    const auto scene = std::find_if(std::begin(scenes), std::end(scenes),
                                    [&](const auto& s) { return tourShot.name.rfind(s.scene, 0) == 0; });
    ASSERT_NE(scene, std::end(scenes)) << "a screenshot of no known scene";
    image.expect({{"the background", 50, 1230, scene->background}});
    for (const Box& button : scene->buttons) {
      const int ink = image.titleInk(button);
      EXPECT_GT(ink, 150) << "the title of the button at (" << button.x << ", " << button.y << ")";
      EXPECT_LT(ink, 3000) << "a title, not a box of another colour";
    }
  }
}

TEST_F(StageWidgetsRunTest, TheListCoastsWithItsInertiaToTheRowItSnapsTo) {
  const ListMotion list;
  ASSERT_GT(list.finalRow(), kFirstCentreRow + 2) << "the inertia carries beyond the rows the drag reached";
  ASSERT_LT(list.finalRow(), int(kRowColours.size()) - 1);
  const auto centreRows = [&](int frame, int row) {
    const std::string at = " at frame " + std::to_string(frame);
    return std::vector<Probe>{
        {"centre row" + at, kList.x, kList.y, kRowColours[row]},
        {"row above" + at, kList.x, kList.y + kRowHeight, kRowColours[row - 1]},
        {"row below" + at, kList.x, kList.y - kRowHeight, kRowColours[row + 1]},
    };
  };
  shot(kStartShot).expect(centreRows(kStartShot, kFirstCentreRow));
  shot(kSettledShot).expect(centreRows(kSettledShot, list.finalRow()));
  // Mid-flight, the edge between two rows near the centre lies where the eased motion puts it.
  const int row = list.finalRow() - 1;
  const float edge = list.rowBottom(row, kMidFlingShot);
  ASSERT_GT(edge, bottom(kList) + 10);
  ASSERT_LT(edge, kList.top() - 10);
  shot(kMidFlingShot).expect({{"above the moving edge", kList.x, edge + 4, kRowColours[row]},
                              {"below the moving edge", kList.x, edge - 4, kRowColours[row + 1]}});
}

// 75 points in 4/30 s is above the page view's 500 points per second, though short of half a page.
TEST_F(StageWidgetsRunTest, APageFlingTurnsToTheNextPage) {
  ASSERT_GT(3 * kPageStep / (4 * kDt), 500);
  ASSERT_LT(3 * kPageStep, kPages.width / 2);
  const auto page = [](int index) {
    return std::vector<Probe>{{"page centre", kPages.x, kPages.y, kPageColours[index]},
                              {"page's left", kPages.left() + 3, kPages.y, kPageColours[index]},
                              {"page's right", kPages.right() - 3, kPages.y, kPageColours[index]}};
  };
  shot(kStartShot).expect(page(0));
  shot(kSettledShot).expect(page(1));
}

// The drag moves the content with the finger; held still before the release, it does not coast on.
TEST_F(StageWidgetsRunTest, TheScrollViewFollowsTheDragAndStays) {
  const float height = kBandHeight * float(kBandColours.size());
  const auto edge = [&](float moved) { return bottom(kScroll) + kScroll.height - height + moved + 2 * kBandHeight; };
  const float x = kScroll.x - 60;  // clear of the scroll bar
  shot(kStartShot).expect({{"first band", x, edge(0) + 4, kBandColours[0]}, {"second band", x, edge(0) - 4, kBandColours[1]}});
  shot(kScrolledShot)
      .expect({{"first band, moved", x, edge(kScrollDrag) + 4, kBandColours[0]},
               {"second band, moved", x, edge(kScrollDrag) - 4, kBandColours[1]}});
}

// Typed text shows in the field at once and in the label only after Return: the same font, size and
// colour, so the same ink.
TEST_F(StageWidgetsRunTest, TextTypedIntoTheFieldGoesToTheLabelOnReturn) {
  const Shot typed = shot(kTypedShot);
  const float fieldInk = typed.ink(kInput);
  EXPECT_GT(fieldInk, 200) << "\"abc\" in the field";
  EXPECT_NEAR(typed.ink(kEcho), 0, 1) << "the label before Return";
  const Shot settled = shot(kSettledShot);
  EXPECT_FLOAT_EQ(settled.ink(kInput), fieldInk);
  EXPECT_NEAR(settled.ink(kEcho), fieldInk, fieldInk * 0.03f) << "\"abc\" in the label";
}

// Title's start button, then the stage's walk button: each a touch sound on the press and the decision
// sound on the release, in the frames of the recording.
TEST_F(StageWidgetsRunTest, TheButtonsAreHeardInOrder) {
  std::string error;
  const auto sound = audiosupport::readWav((dir / "first" / "mix.wav").string(), error);
  ASSERT_TRUE(sound) << error;
  std::vector<audiosupport::ToneOnset> buttons;
  for (const audiosupport::ToneOnset& onset :
       audiosupport::toneOnsets(*sound, audiosupport::kSampleTones, kFrameSamples, 0.02))
    if (onset.name.rfind("Button_", 0) == 0) buttons.push_back(onset);
  ASSERT_EQ(audiosupport::onsetNames(buttons),
            (std::vector<std::string>{"Button_Touch", "Button_Decision", "Button_Touch", "Button_Decision"}));
  // Block n holds frame n + 1.
  EXPECT_EQ(buttons[0].window + 1, 25u);
  EXPECT_EQ(buttons[1].window + 1, 26u);
  EXPECT_EQ(buttons[2].window + 1, std::size_t(kWalkPress));
  EXPECT_EQ(buttons[3].window + 1, std::size_t(kWalkPress + 1));
}

TEST_F(StageWidgetsRunTest, ASecondRunGivesTheSameScreenshotsAndSound) {
  const talatest::GameRun second = run("second");
  ASSERT_EQ(second.status, 0) << second.err;
  for (int frame : {kStartShot, kMidFlingShot, kTypedShot, kSettledShot, kScrolledShot})
    EXPECT_EQ(talatest::readFile(shotPath("first", frame)), talatest::readFile(shotPath("second", frame)))
        << "frame " << frame;
  EXPECT_EQ(talatest::readFile(dir / "first" / "mix.wav"), talatest::readFile(dir / "second" / "mix.wav"));
}

}  // namespace
