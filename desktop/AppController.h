#pragma once

#include <string>
#include <vector>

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
  bool writeScreenshot();

  Options options_;
  std::optional<InputScript> input_;
  std::unique_ptr<InputRecorder> recorder_;
  cocos2d::GLViewImpl* view_ = nullptr;
  bool quit_ = false;
  int shotWidth_ = 0;
  int shotHeight_ = 0;
  std::vector<unsigned char> shot_;
};

}  // namespace desktop
