// The built program end to end on the sample set: headless runs on recorded input, checked through its
// trace, exit status, stderr and screenshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/archive/SceneArchive.h"
#include "support/files/TempDir.h"
#include "support/program/GameRun.h"
#include "support/program/Screenshot.h"

namespace {

namespace fs = std::filesystem;

using talatest::GameRun;
using talatest::readFile;

class DesktopProgramTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = talatest::makeTempDir("desktop-test");
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the program with the flags (and --trace into the folder).
  GameRun run(const std::vector<std::string>& flags, const std::string& display = "",
              const std::vector<std::string>& environment = {}) {
    return talatest::runGame(TALA_GAME_PROGRAM, dir, flags, display, environment);
  }
  // The lines of the output that contain `part`.
  static std::vector<std::string> linesWith(const std::string& out, const std::string& part) {
    std::vector<std::string> found;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
      if (line.find(part) != std::string::npos) found.push_back(line);
    return found;
  }
  std::string write(const std::string& name, const std::string& text) {
    const fs::path path = dir / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  static int frameOf(const GameRun& r, const std::string& event, int occurrence = 1) {
    return r.frameOf(event, occurrence);
  }
  static void expectOneVmAtATime(const GameRun& r) {
    for (const std::string& e : r.trace) {
      const auto at = e.find(" live ");
      if (at != std::string::npos) {
        EXPECT_LE(std::stoi(e.substr(at + 6)), 1) << e;
      }
    }
  }

  // The screenshot at `path`, checked to be a full frame.
  static talatest::Screenshot readShot(const std::string& path) {
    talatest::Screenshot shot(readFile(path));
    EXPECT_EQ(shot.width(), 720);
    EXPECT_EQ(shot.height(), 1280);
    return shot;
  }

  // The back key, then a swipe up: Logo goes on to Title.
  static constexpr const char* kSwipeToTitle =
      "# back key, then a swipe up\n"
      "5 key back\n"
      "6 down 3 300 900\n"
      "7 move 3 300 700\n"
      "8 up 3 300 700\n";

  fs::path dir;
};

// Frames: Logo boots in the splash's frame 3 (after the sign-in request) and updates from 4; the back
// key in 5, a touch in 6 and a swipe up in 7, which brings the wipe in; Logo ends in the frame N the
// wipe-in ends, Title boots in N + 1, updates from N + 2 and ends the application 45 updates on.
TEST_F(DesktopProgramTest, HeadlessRunGoesFromLogoToTitleToTheEnd) {
  const std::string input = write("input.txt", kSwipeToTitle);
  const std::string shot = (dir / "shot.png").string();
  const GameRun r = run({"--resources", TALA_SAMPLE_DIR, "--data", (dir / "data").string(), "--headless", "--frames",
                     "200", "--input", input, "--screenshot", shot});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(frameOf(r, "splash"), 3);
  EXPECT_EQ(frameOf(r, "sign-in request"), 3);
  EXPECT_EQ(frameOf(r, "boot Logo"), 3);
  EXPECT_EQ(frameOf(r, "call Logo update(float)"), 4);
  EXPECT_EQ(frameOf(r, "back-key refused"), 5);
  EXPECT_EQ(frameOf(r, "ripple 1"), 6);
  EXPECT_EQ(frameOf(r, "call Logo onTouchBegan(C2dw.Touch)"), 6);
  EXPECT_EQ(frameOf(r, "call Logo onSwipe(int)"), 7);
  const int n = frameOf(r, "switch Logo -> Title");
  EXPECT_GT(n, 7);
  EXPECT_EQ(frameOf(r, "vm destroyed Logo live 0"), n);
  EXPECT_EQ(frameOf(r, "boot Title"), n + 1);
  EXPECT_EQ(frameOf(r, "call Title update(float)"), n + 2);
  EXPECT_EQ(frameOf(r, "application end"), n + 2 + 44);
  EXPECT_EQ(frameOf(r, "vm destroyed Title live 0"), n + 2 + 45);
  // Title saved once, while it started: one trace line, and the record is in the data folder.
  EXPECT_EQ(frameOf(r, "save"), n + 1);
  EXPECT_EQ(frameOf(r, "save", 2), -1) << "one line per save";
  EXPECT_TRUE(fs::exists(dir / "data" / "UserDefault.xml"));
  expectOneVmAtATime(r);
  EXPECT_NE(r.out.find("screenshot " + shot), std::string::npos);
  EXPECT_EQ(linesWith(r.out, "No file found"), std::vector<std::string>{}) << "nothing is missing";

  // Title's background, the red mark of its layout at (310, 900) + 100, and the white label text.
  const talatest::Screenshot image = readShot(shot);
  EXPECT_TRUE(image.near(50, 50, 30, 110, 60));
  EXPECT_TRUE(image.near(360, 1280 - 950, 220, 40, 40));
  int white = 0;
  for (int y = 560; y < 760; ++y)
    for (int x = 40; x < 400; ++x) white += image.near(x, y, 255, 255, 255);
  EXPECT_GT(white, 1000) << "the label's text";
}

// A first start in French: Title shows its French layout, whose mark is blue.
TEST_F(DesktopProgramTest, AFrenchStartShowsTitlesFrenchLayout) {
  const std::string input = write("input.txt", kSwipeToTitle);
  const std::string shot = (dir / "shot.png").string();
  const GameRun r = run({"--resources", TALA_SAMPLE_DIR, "--data", (dir / "data").string(), "--headless", "--frames",
                         "200", "--lang", "fr", "--input", input, "--screenshot", shot});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_GT(frameOf(r, "boot Title"), 0);
  const talatest::Screenshot image = readShot(shot);
  EXPECT_TRUE(image.near(50, 50, 30, 110, 60)) << "the same background";
  EXPECT_TRUE(image.near(360, 1280 - 950, 40, 80, 220)) << "the French mark";
}

TEST_F(DesktopProgramTest, FailuresEndWithAMessageBeforeAnyFrame) {
  fs::copy(TALA_SAMPLE_DIR, dir / "res", fs::copy_options::recursive);
  write("res/tala/Default.bin", "XBIN broken");
  const std::string badInput = write("bad.txt", "1 key back\n2 jump 3\n");
  const std::string wrapping = write("wrapping.txt", "1 key back\n4294967297 quit\n");
  const std::string saturating = write("saturating.txt", "# far\n\n99999999999999999999 quit\n");
  static constexpr char kGarbage[] = "1 key back\n\x89PNG\x1a\0\x1b[2J\x7f\xff quit\n";
  const std::string garbage = write("garbage.txt", std::string(kGarbage, sizeof kGarbage - 1));
  const std::string garbageEvent = write("garbage-event.txt", std::string("3 \x1b]0;x\x07\n"));
  const std::string garbageTail = write("garbage-tail.txt", std::string("3 quit \x1b[31m\n"));
  fs::create_directories(dir / "folder.txt");
  // Text that reads like an escape, and a quote in a word: shown so that they read back as they were.
  const std::string escapeLike = (dir / "no\\x0a.txt").string();
  const std::string quoted = write("quoted.txt", "3 qu'it\n");
  // Paths of files that cannot be made: their folder does not exist.
  const std::string nowhere = (dir / "no/such").string() + "/";
  const std::string swipe = write("swipe.txt", kSwipeToTitle);
  const struct {
    const char* what;
    std::vector<std::string> flags;
    int status;
    std::string message;
  } cases[] = {
      {"broken archive", {"--resources", (dir / "res").string(), "--headless", "--frames", "10"}, 1,
       "[VMArchive Error] Invalid xdata"},
      {"missing resource folder", {"--resources", nowhere + "\x1b[2J", "--headless"}, 1,
       "no resource folder '" + nowhere + "\\x1b[2J'\n"},
      {"unwritable trace file", {"--resources", TALA_SAMPLE_DIR, "--headless", "--trace", nowhere + "t\x1b[31m"}, 1,
       "cannot write the trace file '" + nowhere + "t\\x1b[31m'\n"},
      {"unwritable input recording",
       {"--resources", TALA_SAMPLE_DIR, "--frames", "1", "--record", nowhere + "r\x1b[31m"}, 1,
       "cannot write the input recording '" + nowhere + "r\\x1b[31m'\n"},
      {"unknown flag", {"--colour", "red"}, 2, "unknown flag '--colour'\n"},
      {"bad size", {"--size", "720by1280"}, 2,
       "bad value for --size: '720by1280' (WxH, each a whole number from 1 to 16384)\n"},
      {"size past the largest window",
       {"--resources", TALA_SAMPLE_DIR, "--headless", "--frames", "1", "--size", "720x16385"}, 2,
       "bad value for --size: '720x16385' (WxH, each a whole number from 1 to 16384)\n"},
      {"bad density", {"--dpi", "0"}, 2, "bad value for --dpi: '0' (a whole number from 1 to 100000)\n"},
      {"zoom past the window's range", {"--resources", TALA_SAMPLE_DIR, "--frames", "1", "--zoom", "1e10"}, 2,
       "bad value for --zoom: '1e10' (a number that makes the window, 720x1280 times it, 1 to 16384 pixels a "
       "side)\n"},
      {"zoom past the window's range at the size given after it",
       {"--resources", TALA_SAMPLE_DIR, "--frames", "1", "--zoom", "7", "--size", "1125x2436"}, 2,
       "bad value for --zoom: '7' (a number that makes the window, 1125x2436 times it, 1 to 16384 pixels a "
       "side)\n"},
      {"zoom to less than a pixel", {"--resources", TALA_SAMPLE_DIR, "--frames", "1", "--zoom", "1e-4"}, 2,
       "bad value for --zoom: '1e-4' (a number that makes the window, 720x1280 times it, 1 to 16384 pixels a "
       "side)\n"},
      {"frame time past a second",
       {"--resources", TALA_SAMPLE_DIR, "--headless", "--frame-time", "1e30", "--input", swipe}, 2,
       "bad value for --frame-time: '1e30' (seconds from 0.001 to 1)\n"},
      {"frame time below a millisecond",
       {"--resources", TALA_SAMPLE_DIR, "--headless", "--frames", "1", "--frame-time", "1e-40"}, 2,
       "bad value for --frame-time: '1e-40' (seconds from 0.001 to 1)\n"},
      {"infinite inset",
       {"--resources", TALA_SAMPLE_DIR, "--headless", "--frames", "1", "--safe-area", "inf,0,0,0"}, 2,
       "bad value for --safe-area: 'inf,0,0,0' (T,B,L,R, each a number of points from 0 to 10000)\n"},
      {"inset past a float",
       {"--resources", TALA_SAMPLE_DIR, "--headless", "--frames", "1", "--safe-area", "0,0,0,1e300"}, 2,
       "bad value for --safe-area: '0,0,0,1e300' (T,B,L,R, each a number of points from 0 to 10000)\n"},
      {"unknown flag last", {"--headless", "--bogus"}, 2, "unknown flag '--bogus'\n"},
      {"value missing", {"--headless", "--frames"}, 2, "--frames needs a value\n"},
      {"stray word", {"stray", "--headless"}, 2, "unknown argument 'stray'\n"},
      {"binary flag", {"--\x1b[2J"}, 2, "unknown flag '--\\x1b[2J'\n"},
      {"binary value", {"--size", "7\x1b[31m"}, 2, "bad value for --size: '7\\x1b[31m'"},
      {"value with a trailing space", {"--size", "720x1280 "}, 2, "bad value for --size: '720x1280 '"},
      {"damaged input file", {"--resources", TALA_SAMPLE_DIR, "--headless", "--input", badInput}, 2, "bad.txt':2: unknown event 'jump'\n"},
      {"input file a folder", {"--resources", TALA_SAMPLE_DIR, "--headless", "--input", (dir / "folder.txt").string()},
       2, "folder.txt': is a folder, not an input file\n"},
      {"frame past an unsigned int", {"--resources", TALA_SAMPLE_DIR, "--headless", "--input", wrapping}, 2,
       "wrapping.txt':2: bad frame number '4294967297'"},
      {"frame past a long", {"--resources", TALA_SAMPLE_DIR, "--headless", "--input", saturating}, 2,
       "saturating.txt':3: bad frame number '99999999999999999999'"},
      {"binary frame", {"--resources", TALA_SAMPLE_DIR, "--headless", "--input", garbage}, 2,
       "garbage.txt':2: bad frame number '\\x89PNG\\x1a\\x00\\x1b[2J\\x7f\\xff'\n"},
      {"binary event", {"--resources", TALA_SAMPLE_DIR, "--headless", "--input", garbageEvent}, 2,
       "garbage-event.txt':1: unknown event '\\x1b]0;x\\x07'\n"},
      {"binary word after the event", {"--resources", TALA_SAMPLE_DIR, "--headless", "--input", garbageTail}, 2,
       "garbage-tail.txt':1: unexpected '\\x1b[31m'\n"},
      {"escape-like text in a path", {"--resources", TALA_SAMPLE_DIR, "--headless", "--input", escapeLike}, 2,
       "/no\\\\x0a.txt': cannot read the input file\n"},
      {"quote in a word", {"--resources", TALA_SAMPLE_DIR, "--headless", "--input", quoted}, 2,
       "quoted.txt':1: unknown event 'qu\\'it'\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const GameRun r = run(c.flags);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_TRUE(std::all_of(r.err.begin(), r.err.end(), [](char ch) { return ch == '\n' || (ch >= 0x20 && ch < 0x7f); }))
        << "a byte that is no printable text on the error output";
  }
}

// The edges of each flag's range are taken and run: the shortest and longest frame time (with touches, which
// read the frame clock), the smallest and largest frame side, density and inset, and zooms that make a
// window of 1 and of 16384 pixels a side.
TEST_F(DesktopProgramTest, TheEdgesOfTheFlagRangesRun) {
  const std::string input = write("input.txt", kSwipeToTitle);
  const std::vector<std::string> edges[] = {
      {"--headless", "--frame-time", "0.001", "--size", "1x16384", "--dpi", "1", "--safe-area", "0,0,0,0"},
      {"--headless", "--frame-time", "1", "--size", "16384x1", "--dpi", "100000", "--safe-area",
       "10000,10000,10000,10000"},
      {"--size", "4x16384", "--zoom", "0.25"},
      {"--size", "1x1024", "--zoom", "16"},
  };
  for (const auto& edge : edges) {
    std::vector<std::string> flags = {"--resources", TALA_SAMPLE_DIR, "--frames", "10", "--input", input};
    flags.insert(flags.end(), edge.begin(), edge.end());
    SCOPED_TRACE(::testing::PrintToString(flags));
    const GameRun r = run(flags);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(frameOf(r, "call Logo update(float)"), 4) << "the game runs";
  }
}

// Under a display (xvfb in CI): a window, and a recorded quit ends the run normally.
TEST_F(DesktopProgramTest, DesktopWindowTestQuitsOnARecordedQuit) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display";
  const std::string input = write("input.txt", "20 quit\n");
  const std::string recording = (dir / "recorded.txt").string();
  const GameRun r = run({"--resources", TALA_SAMPLE_DIR, "--data", (dir / "data").string(), "--input", input,
                         "--record", recording},
                        display);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(frameOf(r, "boot Logo"), 3);
  // The window's own input (none here) is written as an input file, which replays.
  EXPECT_EQ(readFile(recording).rfind("# recorded input\n", 0), 0u);
  const GameRun replay = run({"--resources", TALA_SAMPLE_DIR, "--headless", "--frames", "10", "--input", recording});
  EXPECT_EQ(replay.status, 0) << replay.err;
}

// Without its play configuration (missing or damaged) or its social credentials the game runs on: one log line each on
// stdout, naming what is missing, and nothing on stderr.
TEST_F(DesktopProgramTest, EachMissingServiceIsOneLogLineAndTheGameRunsOn) {
  fs::copy(TALA_SAMPLE_DIR, dir / "res", fs::copy_options::recursive);
  fs::copy(TALA_SAMPLE_DIR, dir / "res-unconfigured", fs::copy_options::recursive);
  fs::remove(dir / "res-unconfigured" / "sdkbox_config.json");
  fs::copy(TALA_SAMPLE_DIR, dir / "res-misconfigured", fs::copy_options::recursive);
  std::ofstream(dir / "res-misconfigured" / "sdkbox_config.json") << "{\"sdkboxplay\": {\"achievements\": [";
  const std::string config = "XDG_CONFIG_HOME=" + (dir / "config").string();  // no settings file
  const std::vector<std::string> credentials = {config, "TALA_SOCIAL_CONSUMER_KEY=key", "TALA_SOCIAL_CONSUMER_SECRET=secret"};
  const std::vector<std::string> noCredentials = {"-uTALA_SOCIAL_CONSUMER_KEY", "-uTALA_SOCIAL_CONSUMER_SECRET", config};
  const struct {
    const char* what;
    const char* resources;
    std::vector<std::string> environment;
    std::vector<std::string> serviceLines;
  } cases[] = {
      {"every service", "res", credentials, {}},
      {"no play configuration", "res-unconfigured", credentials, {"cocos2d: Play: no sdkbox_config.json; no achievements"}},
      {"a damaged play configuration", "res-misconfigured", credentials,
       {"cocos2d: Play: no achievements in sdkbox_config.json"}},
      {"no social credentials", "res", noCredentials,
       {"cocos2d: Social: no consumer key and secret (settings file or TALA_SOCIAL_CONSUMER_KEY and "
        "TALA_SOCIAL_CONSUMER_SECRET); every log-in fails"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const GameRun r = run({"--resources", (dir / c.resources).string(), "--data", (dir / "data").string(),
                           "--headless", "--frames", "10"},
                          "", c.environment);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(linesWith(r.out, "cocos2d: "), c.serviceLines) << r.out;
    EXPECT_EQ(frameOf(r, "call Logo update(float)"), 4) << "the game runs on";
  }
}

// Under a display, with no audio device: one log line, and the game runs on silently.
TEST_F(DesktopProgramTest, DesktopWindowTestRunsWithoutAnAudioDevice) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display";
  const std::string input = write("input.txt", "20 quit\n");
  const GameRun r = run({"--resources", TALA_SAMPLE_DIR, "--data", (dir / "data").string(), "--input", input}, display,
                        {"SDL_AUDIODRIVER=no-such-driver"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> audio = linesWith(r.out, "audio: ");
  ASSERT_EQ(audio.size(), 1u) << r.out;
  EXPECT_NE(audio[0].find("no audio output"), std::string::npos) << audio[0];
  EXPECT_EQ(frameOf(r, "call Logo update(float)"), 4) << "the game runs on";
}

// A scene that ends after one update asking for itself, 1,000 times: one VM at a time, and the leak
// check at the program's exit (ASan) stays quiet.
TEST_F(DesktopProgramTest, SoakOfAThousandSwitches) {
  write("res/tala/.keep", "");
  const std::vector<std::uint8_t> archive = talatest::sceneArchive({{.name = "Logo", .endAfter = 1, .next = ""}});
  std::ofstream(dir / "res/tala/Default.bin", std::ios::binary)
      .write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
  const GameRun r = run({"--resources", (dir / "res").string(), "--headless", "--frames", "2004"});
  ASSERT_EQ(r.status, 0) << r.err;
  int switches = 0;
  int live = 0;
  for (const std::string& e : r.trace) {
    switches += e == "switch Logo -> Logo";
    if (e.rfind("vm created", 0) == 0) ++live;
    if (e.rfind("vm destroyed", 0) == 0) --live;
    ASSERT_LE(live, 1) << e;
  }
  EXPECT_GE(switches, 1000);
}

}  // namespace
