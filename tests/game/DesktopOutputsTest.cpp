// What a headless run of the built program leaves besides its trace: screenshots of given frames and
// the sound mix as a WAV file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/audio/ToneTrack.h"
#include "support/files/TempDir.h"
#include "support/program/GameRun.h"
#include "support/program/Screenshot.h"

namespace {

namespace fs = std::filesystem;
using talatest::GameRun;
using talatest::Screenshot;
using talatest::readFile;

// One frame of the mix: 1/30 s at 48 kHz.
constexpr std::size_t kFrameSamples = 1600;

class DesktopOutputsTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = talatest::makeTempDir("desktop-outputs");
  }
  void TearDown() override { fs::remove_all(dir); }

  GameRun run(const std::vector<std::string>& flags) { return talatest::runGame(TALA_GAME_PROGRAM, dir, flags); }
  std::string path(const std::string& name) const { return (dir / name).string(); }
  std::string write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return path(name);
  }
  std::vector<std::string> headless(int frames, std::vector<std::string> more) const {
    std::vector<std::string> flags = {"--resources", TALA_SAMPLE_DIR, "--data", path("data"), "--headless", "--frames",
                                      std::to_string(frames)};
    flags.insert(flags.end(), more.begin(), more.end());
    return flags;
  }

  fs::path dir;
};

// Logo (dark blue) until a swipe brings the move wipe and then Title (green) in. One run writes pictures
// of frames 5, 9, 10 (the wipe moving) and 60 and the last one; a run stopped at frame 10 draws the
// same last picture as the first run's frame 10.
TEST_F(DesktopOutputsTest, ScreenshotsOfGivenFramesAreThoseFramesPictures) {
  const std::string input = write("input.txt", "6 down 3 300 900\n7 move 3 300 700\n8 up 3 300 700\n");
  std::vector<std::string> shots;
  for (const char* frame : {"5", "9", "10", "60"})
    shots.insert(shots.end(), {"--screenshot-at", std::string(frame) + ":" + path(std::string("at") + frame + ".png")});
  shots.insert(shots.end(), {"--input", input, "--screenshot", path("last.png")});
  const GameRun r = run(headless(60, shots));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const int title = r.frameOf("boot Title");
  ASSERT_GT(title, 10);
  ASSERT_LT(title, 60);
  for (const char* name : {"at5.png", "at9.png", "at10.png", "at60.png", "last.png"})
    EXPECT_NE(r.out.find(std::string("screenshot ") + path(name)), std::string::npos) << name;
  EXPECT_TRUE(Screenshot(readFile(path("at5.png"))).near(50, 50, 20, 30, 90)) << "Logo's background";
  EXPECT_TRUE(Screenshot(readFile(path("at60.png"))).near(50, 50, 30, 110, 60)) << "Title's background";
  EXPECT_EQ(readFile(path("at60.png")), readFile(path("last.png")));
  EXPECT_NE(readFile(path("at9.png")), readFile(path("at10.png"))) << "the wipe moves between the frames";

  const GameRun shorter = run(headless(10, {"--input", input, "--screenshot", path("last10.png")}));
  ASSERT_EQ(shorter.status, 0) << shorter.err;
  EXPECT_EQ(readFile(path("at10.png")), readFile(path("last10.png")));
}

// Logo starts its music and plays "Touch" on each touch that begins: the capture holds one block per
// frame from frame 1, so each sound starts in the block of its frame; two runs write the same bytes.
TEST_F(DesktopOutputsTest, CaptureHoldsTheMixBlockByBlockFromFrameOne) {
  const std::string input = write("input.txt", "10 down 1 200 300\n11 up 1 200 300\n25 down 1 500 900\n26 up 1 500 900\n");
  const GameRun r = run(headless(40, {"--input", input, "--capture", path("mix.wav")}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("capture " + path("mix.wav")), std::string::npos);
  std::string error;
  const auto sound = audiosupport::readWav(path("mix.wav"), error);
  ASSERT_TRUE(sound) << error;
  EXPECT_EQ(sound->rate, 48000);
  EXPECT_EQ(sound->channels, 2);
  EXPECT_EQ(sound->mono.size(), 40 * kFrameSamples);

  const audiosupport::SampleTone music[] = {{"music", audiosupport::kMusicNotes[0], 1.0, audiosupport::Format::Adpcm}};
  const std::vector<audiosupport::ToneOnset> musicOnsets = audiosupport::toneOnsets(*sound, music, kFrameSamples, 0.02);
  ASSERT_EQ(musicOnsets.size(), 1u);
  // The stream is read ahead after the mix of the frame it starts in.
  const std::size_t boot = static_cast<std::size_t>(r.frameOf("boot Logo"));
  EXPECT_GT(musicOnsets[0].window + 1, boot);
  EXPECT_LE(musicOnsets[0].window + 1, boot + 2);

  const auto onsets = audiosupport::toneOnsets(*sound, audiosupport::kSampleTones, kFrameSamples, 0.02);
  ASSERT_EQ(audiosupport::onsetNames(onsets), (std::vector<std::string>{"Touch", "Touch"}));
  EXPECT_EQ(onsets[0].window, 10u - 1);
  EXPECT_EQ(onsets[1].window, 25u - 1);

  const GameRun again = run(headless(40, {"--input", input, "--capture", path("again.wav")}));
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(readFile(path("mix.wav")), readFile(path("again.wav")));
}

TEST_F(DesktopOutputsTest, BadOutputRequestsEndWithAMessage) {
  // Paths of files that cannot be made: their folder does not exist.
  const std::string nowhere = path("no/such") + "/";
  const struct {
    const char* what;
    std::vector<std::string> flags;
    int status;
    std::string message;
  } cases[] = {
      {"frame 0", {"--screenshot-at", "0:a.png"}, 2,
       "bad value for --screenshot-at: '0:a.png' (N:PATH, N a whole number from 1 to 100000)\n"},
      {"no path", {"--screenshot-at", "12:"}, 2, "bad value for --screenshot-at"},
      {"no frame", {"--screenshot-at", "a.png"}, 2, "bad value for --screenshot-at"},
      {"capture with a window", {"--capture", "mix.wav"}, 2, "--capture needs --headless"},
      {"a frame after the end", headless(10, {"--screenshot-at", "11:" + path("late\x1b[31m.png")}), 1,
       "frame 11 was not drawn for the screenshot '" + path("late\\x1b[31m.png'\n")},
      {"unwritable screenshot", headless(1, {"--screenshot", nowhere + "s\x1b[31m.png"}), 1,
       "screenshot '" + nowhere + "s\\x1b[31m.png' not written: 'cannot open " + nowhere +
           "s\\x1b[31m.png for writing'\n"},
      {"unwritable capture", headless(10, {"--capture", nowhere + "mix\x1b[31m.wav"}), 1,
       "cannot write the capture file '" + nowhere + "mix\\x1b[31m.wav'\n"},
      {"capture failing while written", headless(10, {"--capture", "/dev/full"}), 1,
       "capture '/dev/full' not written\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const GameRun r = run(c.flags);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_TRUE(std::all_of(r.err.begin(), r.err.end(), [](char ch) {
      return ch == '\n' || (ch >= 0x20 && ch < 0x7f);
    })) << "a byte that is no printable text on the error output";
  }
}

}  // namespace
