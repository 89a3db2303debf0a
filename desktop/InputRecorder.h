#pragma once

#include <cstdio>
#include <memory>
#include <string>

union SDL_Event;

namespace desktop {

// Writes the window's input as an input file (see InputScript) while the program runs: the left mouse
// button and fingers as touches in frame pixels, Escape released as the back key, focus loss and
// return as background and foreground, closing the window as quit. Each event goes under the frame
// before whose main loop a replay applies it.
class InputRecorder {
public:
  // Null, with the reason in `error`, when the file cannot be written.
  static std::unique_ptr<InputRecorder> open(const std::string& path, std::string& error);
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // The frame that events polled from now on belong to.
  void setFrame(unsigned frame) { frame_ = frame; }

private:
  explicit InputRecorder(std::FILE* file);
  static int watch(void* self, SDL_Event* event);
  void record(const SDL_Event& event);

  std::FILE* file_;
  unsigned frame_ = 1;
  bool mouseDown_ = false;
};

}  // namespace desktop
