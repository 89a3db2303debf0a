#include "Options.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "Printable.h"

namespace desktop {

const char* const kUsage =
    "usage: tala-game [flags]\n"
    "  --resources DIR      resource folder (default build/res)\n"
    "  --size WxH           frame size in pixels, 1 to 16384 a side (default 720x1280; 1125x2436 is the\n"
    "                       tall screen)\n"
    "  --zoom F             window scale (window runs only): the window, size times F, 1 to 16384 pixels\n"
    "                       a side\n"
    "  --dpi N              screen density in dots per inch, 1 to 100000 (default 160): sets the drag\n"
    "                       thresholds\n"
    "  --lang CODE          device language at a first start (en, fr, ja, ...); a saved language wins\n"
    "  --safe-area T,B,L,R  safe-area insets in points, 0 to 10000 each\n"
    "  --data DIR           writable folder (save data, screenshots)\n"
    "  --headless           no window: SDL offscreen on Mesa, fixed frame time\n"
    "  --frames N           stop after N frames, 1 to 100000 (headless default 900)\n"
    "  --frame-time S       fixed seconds per frame, 0.001 to 1 (headless default 1/30)\n"
    "  --input FILE         recorded input: '<frame> down|move|up <id> <x> <y>',\n"
    "                       '<frame> key back|backspace|return', '<frame> text <characters>',\n"
    "                       '<frame> background|foreground|quit', '#' comments\n"
    "  --record FILE        write the window's input as such a file\n"
    "  --screenshot PATH    PNG of the last frame drawn\n"
    "  --screenshot-at N:PATH  PNG of frame N, 1 to 100000 (as counted in the input file); may be repeated\n"
    "  --capture FILE       headless: the sound mix as a 16-bit stereo 48 kHz WAV, one 1/30 s block\n"
    "                       per frame from frame 1 (silence while the sound kit is not running)\n"
    "  --trace FILE         one line per scene-system event with its frame\n"
    "  --help               this text\n";

namespace {

// The ranges of the numeric flags, as the usage text states them.
// A side of the window, and so of the frame: SDL makes no larger window.
constexpr int kMaxSide = 16384;
// A density, a number of frames, a frame to take a picture of.
constexpr int kMaxCount = 100000;
// Seconds per fixed frame: at least a millisecond, so that the millisecond clock of the scroll views
// moves each frame; at most a second, so that the frame clocks and the schedulers' catch-up stay small.
constexpr float kMinFrameTime = 0.001f;
constexpr float kMaxFrameTime = 1.0f;
// A safe-area inset in points: far more than any screen has.
constexpr double kMaxInset = 10000.0;

// A whole number from 1 to `max`.
bool parseInt(const std::string& text, int max, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < 1 || value > max) return false;
  out = static_cast<int>(value);
  return true;
}

// A finite number from `min` to `max`.
bool parseFloat(const std::string& text, float min, float max, float& out) {
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !(value >= min && value <= max)) return false;
  out = value;
  return true;
}

}  // namespace

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
  Options o;
  bool framesGiven = false;
  bool frameTimeGiven = false;
  // The zoom is checked once the frame size is known: the window is the two together.
  std::optional<std::string> zoomText;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (flag == "--help") {
      o.help = true;
      continue;
    }
    if (flag == "--headless") {
      o.headless = true;
      continue;
    }
    // Every other flag takes a value; a flag given last is read with none, so that an unknown one is
    // reported as unknown before a missing value is.
    const bool hasValue = i + 1 < argc;
    const std::string value = hasValue ? argv[i + 1] : "";
    bool ok = true;
    // What the flag takes, for the message on a bad value.
    std::string expected;
    if (flag == "--resources") {
      o.resources = value;
    } else if (flag == "--size") {
      const auto x = value.find('x');
      ok = x != std::string::npos && parseInt(value.substr(0, x), kMaxSide, o.width) &&
           parseInt(value.substr(x + 1), kMaxSide, o.height);
      expected = "WxH, each a whole number from 1 to " + std::to_string(kMaxSide);
    } else if (flag == "--zoom") {
      zoomText = value;
    } else if (flag == "--dpi") {
      ok = parseInt(value, kMaxCount, o.dpi);
      expected = "a whole number from 1 to " + std::to_string(kMaxCount);
    } else if (flag == "--lang") {
      o.lang = value;
      ok = !value.empty();
      expected = "a language code";
    } else if (flag == "--safe-area") {
      char tail = 0;
      double* const insets[] = {&o.safeTop, &o.safeBottom, &o.safeLeft, &o.safeRight};
      ok = std::sscanf(value.c_str(), "%lf,%lf,%lf,%lf%c", insets[0], insets[1], insets[2], insets[3],
                       &tail) == 4;
      for (const double* inset : insets) ok = ok && *inset >= 0.0 && *inset <= kMaxInset;
      expected = "T,B,L,R, each a number of points from 0 to 10000";
    } else if (flag == "--data") {
      o.data = value;
    } else if (flag == "--frames") {
      ok = parseInt(value, kMaxCount, o.frames);
      framesGiven = true;
      expected = "a whole number from 1 to " + std::to_string(kMaxCount);
    } else if (flag == "--frame-time") {
      ok = parseFloat(value, kMinFrameTime, kMaxFrameTime, o.frameTime);
      frameTimeGiven = true;
      expected = "seconds from 0.001 to 1";
    } else if (flag == "--input") {
      o.input = value;
    } else if (flag == "--record") {
      o.record = value;
    } else if (flag == "--screenshot") {
      o.screenshot = value;
    } else if (flag == "--screenshot-at") {
      const auto colon = value.find(':');
      Options::FrameShot shot{0, colon == std::string::npos ? "" : value.substr(colon + 1)};
      ok = colon != std::string::npos && parseInt(value.substr(0, colon), kMaxCount, shot.frame) &&
           !shot.path.empty();
      o.screenshotsAt.push_back(std::move(shot));
      expected = "N:PATH, N a whole number from 1 to " + std::to_string(kMaxCount);
    } else if (flag == "--capture") {
      o.capture = value;
      ok = !value.empty();
      expected = "a file path";
    } else if (flag == "--trace") {
      o.trace = value;
    } else {
      error = (flag.substr(0, 2) == "--" ? "unknown flag " : "unknown argument ") + printable(flag);
      return std::nullopt;
    }
    if (!hasValue) {
      error = std::string(flag) + " needs a value";
      return std::nullopt;
    }
    ++i;
    if (!ok) {
      error = "bad value for " + std::string(flag) + ": " + printable(value) + " (" + expected + ")";
      return std::nullopt;
    }
  }
  if (zoomText) {
    // As the window is made: each side of the frame size times the zoom, in float.
    float zoom = 0.0f;
    const bool fits = parseFloat(*zoomText, 0.0f, std::numeric_limits<float>::max(), zoom) &&
                      static_cast<float>(std::min(o.width, o.height)) * zoom >= 1.0f &&
                      static_cast<float>(std::max(o.width, o.height)) * zoom <= static_cast<float>(kMaxSide);
    if (!fits) {
      error = "bad value for --zoom: " + printable(*zoomText) + " (a number that makes the window, " +
              std::to_string(o.width) + "x" + std::to_string(o.height) + " times it, 1 to " +
              std::to_string(kMaxSide) + " pixels a side)";
      return std::nullopt;
    }
    o.zoom = zoom;
  }
  if (!o.capture.empty() && !o.headless) {
    error = "--capture needs --headless";
    return std::nullopt;
  }
  if (o.headless && !framesGiven) o.frames = Options::kHeadlessFrames;
  if (o.headless && !frameTimeGiven) o.frameTime = 1.0f / 30;
  return o;
}

}  // namespace desktop
