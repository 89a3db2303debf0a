#pragma once

#include <optional>
#include <string>
#include <vector>

namespace desktop {

// The command line of the game.
struct Options {
  std::string resources = "build/res";
  int width = 720;
  int height = 1280;
  float zoom = 1.0f;
  int dpi = 160;
  std::string lang;
  double safeTop = 0, safeBottom = 0, safeLeft = 0, safeRight = 0;
  std::string data;
  bool headless = false;
  // 0: until the game ends (or the window closes); headless runs default to kHeadlessFrames.
  int frames = 0;
  // Seconds per frame, fixed; 0 measures the clock (a window run without the flag).
  float frameTime = 0.0f;
  std::string input;
  std::string record;
  std::string screenshot;
  // PNGs of given frames (frames counted as in the input file).
  struct FrameShot {
    int frame;
    std::string path;
  };
  std::vector<FrameShot> screenshotsAt;
  // A WAV of the mix (headless only).
  std::string capture;
  std::string trace;
  bool help = false;

  static constexpr int kHeadlessFrames = 900;
};

// The options, or nullopt with the reason in `error`.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);

extern const char* const kUsage;

}  // namespace desktop
