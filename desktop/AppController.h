#pragma once

#include <string>
#include <vector>

#include "CaptureFile.h"
#include "InputRecorder.h"
#include "InputScript.h"
#include "Options.h"

namespace cocos2d {
class GLViewImpl;
}

namespace desktop {

// Builds the view (a window, or SDL offscreen when headless), runs the engine application on it and
// drives the frames: recorded input before each frame's main loop, the main loop, then the window's
// events. Answers the process status: 0 normal end, 1 a failure, 2 usage or input-file errors.
class AppController {
public:
  explicit AppController(Options options) : options_(std::move(options)) {}

  int run();

private:
  int start();
  void apply(const InputEvent& event);
  void captureFrame();
  bool writeScreenshot(const std::string& path);
  void drainCapture(bool padFrame);
  bool finish();

  Options options_;
  std::optional<InputScript> input_;
  std::unique_ptr<InputRecorder> recorder_;
  cocos2d::GLViewImpl* view_ = nullptr;
  std::unique_ptr<CaptureFile> capture_;
  bool quit_ = false;
  // The main loop running now, counted as the input file counts frames.
  unsigned frame_ = 0;
  // Screenshots at given frames: written, or failed (the message is on stderr).
  std::vector<bool> shotsWritten_;
  bool shotFailed_ = false;
  int shotWidth_ = 0;
  int shotHeight_ = 0;
  std::vector<unsigned char> shot_;
};

}  // namespace desktop
