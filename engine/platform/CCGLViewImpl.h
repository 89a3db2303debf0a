#pragma once

#include <functional>
#include <memory>
#include <string>

#include "math/CCGeometry.h"
#include "platform/CCGLSurface.h"
#include "platform/CCGLView.h"

union SDL_Event;

namespace cocos2d {

// The desktop view: an SDL window with the GL context, or a headless one under SDL's offscreen driver.
// pollEvents() turns the left mouse button and touch-screen fingers into engine touches, Escape into the
// back key, and focus loss and return into the application's background and foreground. While a text field
// holds the keyboard, typed text, Backspace and Return go to it, and Escape detaches it instead of being the
// back key.
class GLViewImpl : public GLView {
 public:
  // A frame of rect.size pixels with the context attributes of GLView::getGLContextAttrs(). Null (with a
  // log line) when no GL context can be made.
  static GLViewImpl* createWithRect(const std::string& viewName, const Rect& rect);
  // A 960 x 640 frame.
  static GLViewImpl* create(const std::string& viewName);

  bool isOpenGLReady() override { return _surface != nullptr; }
  // Closes the window; the context goes with it.
  void end() override;
  void swapBuffers() override;
  bool windowShouldClose() override { return _shouldClose; }
  void pollEvents() override;
  // Runs before each swap, while the frame just drawn is still in the back buffer (screenshots).
  void setBeforeSwap(std::function<void()> callback) { _beforeSwap = std::move(callback); }
  void setIMEKeyboardState(bool open) override;

 private:
  GLViewImpl() = default;
  bool initWithRect(const std::string& viewName, const Rect& rect);
  void handleEvent(const SDL_Event& event);
  // Window coordinates to frame pixels.
  void toFramePixels(float x, float y, float* frameX, float* frameY) const;

  std::unique_ptr<GLSurface> _surface;
  bool _shouldClose = false;
  bool _mouseDown = false;
  bool _inBackground = false;
  std::function<void()> _beforeSwap;
  bool _escapeTakenByIME = false;  // the release of an Escape that detached a text field is no back key
};

}  // namespace cocos2d
