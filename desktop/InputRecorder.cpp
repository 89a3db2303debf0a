/*
 * Registers an SDL event watch that turns each relevant event into a line of the input-file
 * format, under the frame the controller set last, flushing after each line. Left-button mouse
 * input becomes touch -1 in window coordinates. Fingers keep their own ids, scaled to drawable
 * pixels. Escape releases, focus changes and closing become key back, background, foreground and
 * quit.
 */
#include "InputRecorder.h"

#include <SDL.h>

#include "Printable.h"

namespace desktop {

namespace {
// The mouse is the touch the engine's view numbers -1.
constexpr int kMouseId = -1;
}  // namespace

std::unique_ptr<InputRecorder> InputRecorder::open(const std::string& path, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) {
    error = "cannot write the input recording " + printable(path);
    return nullptr;
  }
  std::fputs("# recorded input\n", file);
  std::unique_ptr<InputRecorder> recorder(new InputRecorder(file));
  // The watch holds a raw pointer; the destructor removes it before closing the file.
  SDL_AddEventWatch(&InputRecorder::watch, recorder.get());
  return recorder;
}

InputRecorder::InputRecorder(std::FILE* file) : file_(file) {}

InputRecorder::~InputRecorder() {
  SDL_DelEventWatch(&InputRecorder::watch, this);
  std::fclose(file_);
}

int InputRecorder::watch(void* self, SDL_Event* event) {
  static_cast<InputRecorder*>(self)->record(*event);
  return 0;
}

void InputRecorder::record(const SDL_Event& event) {
  const unsigned f = frame_;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Mouse events that SDL synthesises from touches are skipped, since the finger events
      // already record them.
      if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) return;
      mouseDown_ = true;
      std::fprintf(file_, "%u down %d %d %d\n", f, kMouseId, event.button.x, event.button.y);
      break;
    case SDL_MOUSEMOTION:
      // Motion is recorded only while the left button is held.
      if (!mouseDown_ || event.motion.which == SDL_TOUCH_MOUSEID) return;
      std::fprintf(file_, "%u move %d %d %d\n", f, kMouseId, event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (!mouseDown_ || event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) return;
      mouseDown_ = false;
      std::fprintf(file_, "%u up %d %d %d\n", f, kMouseId, event.button.x, event.button.y);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger coordinates run 0..1 and are scaled by the focused window's drawable size: x 0.5 on
      // a 720-wide drawable is 360, and with no window both become 0.
      SDL_Window* window = SDL_GetMouseFocus() ? SDL_GetMouseFocus() : SDL_GetKeyboardFocus();
      int width = 0, height = 0;
      if (window) SDL_GL_GetDrawableSize(window, &width, &height);
      const char* verb = event.type == SDL_FINGERDOWN ? "down" : event.type == SDL_FINGERMOTION ? "move" : "up";
      std::fprintf(file_, "%u %s %lld %g %g\n", f, verb, static_cast<long long>(event.tfinger.fingerId),
                   static_cast<double>(event.tfinger.x * static_cast<float>(width)),
                   static_cast<double>(event.tfinger.y * static_cast<float>(height)));
      break;
    }
    case SDL_KEYUP:
      // Only the release of Escape is recorded, so one tap gives one back event.
      if (event.key.keysym.sym == SDLK_ESCAPE) std::fprintf(file_, "%u key back\n", f);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) std::fprintf(file_, "%u background\n", f);
      else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) std::fprintf(file_, "%u foreground\n", f);
      else if (event.window.event == SDL_WINDOWEVENT_CLOSE) std::fprintf(file_, "%u quit\n", f);
      break;
    case SDL_QUIT:
      std::fprintf(file_, "%u quit\n", f);
      break;
    default:
      // Ignored events return without flushing.
      return;
  }
  std::fflush(file_);
}

}  // namespace desktop
