#include "Options.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "Printable.h"

namespace desktop {

const char* const kUsage =
    "usage: tala-game [flags]\n"
    "  --resources DIR      resource folder (default build/res)\n"
    "  --size WxH           frame size in pixels (default 720x1280; 1125x2436 is the tall screen)\n"
    "  --zoom F             window scale (window runs only)\n"
    "  --dpi N              screen density in dots per inch (default 160): sets the drag thresholds\n"
    "  --lang CODE          device language at a first start (en, fr, ja, ...); a saved language wins\n"
    "  --safe-area T,B,L,R  safe-area insets in points\n"
    "  --data DIR           writable folder (save data, screenshots)\n"
    "  --headless           no window: SDL offscreen on Mesa, fixed frame time\n"
    "  --frames N           stop after N frames (headless default 900)\n"
    "  --frame-time S       fixed seconds per frame (headless default 1/30)\n"
    "  --input FILE         recorded input: '<frame> down|move|up <id> <x> <y>',\n"
    "                       '<frame> key back|backspace|return', '<frame> text <characters>',\n"
    "                       '<frame> background|foreground|quit', '#' comments\n"
    "  --record FILE        write the window's input as such a file\n"
    "  --screenshot PATH    PNG of the last frame drawn\n"
    "  --screenshot-at N:PATH  PNG of frame N (as counted in the input file); may be repeated\n"
    "  --capture FILE       headless: the sound mix as a 16-bit stereo 48 kHz WAV, one 1/30 s block\n"
    "                       per frame from frame 1 (silence while the sound kit is not running)\n"
    "  --trace FILE         one line per scene-system event with its frame\n"
    "  --help               this text\n";

namespace {

bool parseInt(const std::string& text, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value <= 0 || value > 100000) return false;
  out = static_cast<int>(value);
  return true;
}

bool parseFloat(const std::string& text, float& out) {
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !std::isfinite(value) || value <= 0.0f) return false;
  out = value;
  return true;
}

}  // namespace

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
  Options o;
  bool framesGiven = false;
  bool frameTimeGiven = false;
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
    if (flag == "--resources") {
      o.resources = value;
    } else if (flag == "--size") {
      const auto x = value.find('x');
      ok = x != std::string::npos && parseInt(value.substr(0, x), o.width) && parseInt(value.substr(x + 1), o.height);
    } else if (flag == "--zoom") {
      ok = parseFloat(value, o.zoom);
    } else if (flag == "--dpi") {
      ok = parseInt(value, o.dpi);
    } else if (flag == "--lang") {
      o.lang = value;
      ok = !value.empty();
    } else if (flag == "--safe-area") {
      char tail = 0;
      ok = std::sscanf(value.c_str(), "%lf,%lf,%lf,%lf%c", &o.safeTop, &o.safeBottom, &o.safeLeft, &o.safeRight,
                       &tail) == 4 &&
           o.safeTop >= 0 && o.safeBottom >= 0 && o.safeLeft >= 0 && o.safeRight >= 0;
    } else if (flag == "--data") {
      o.data = value;
    } else if (flag == "--frames") {
      ok = parseInt(value, o.frames);
      framesGiven = true;
    } else if (flag == "--frame-time") {
      ok = parseFloat(value, o.frameTime);
      frameTimeGiven = true;
    } else if (flag == "--input") {
      o.input = value;
    } else if (flag == "--record") {
      o.record = value;
    } else if (flag == "--screenshot") {
      o.screenshot = value;
    } else if (flag == "--screenshot-at") {
      const auto colon = value.find(':');
      Options::FrameShot shot{0, colon == std::string::npos ? "" : value.substr(colon + 1)};
      ok = colon != std::string::npos && parseInt(value.substr(0, colon), shot.frame) && !shot.path.empty();
      o.screenshotsAt.push_back(std::move(shot));
    } else if (flag == "--capture") {
      o.capture = value;
      ok = !value.empty();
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
      error = "bad value for " + std::string(flag) + ": " + printable(value);
      return std::nullopt;
    }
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
