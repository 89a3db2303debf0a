#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace cocos2d {

/// An SDL window holding the engine's OpenGL ES 2.0 context. Without a display it runs headless
/// through SDL's "offscreen" video driver (Mesa renders on the CPU).
class GLSurface {
 public:
  struct Config {
    int width = 0;
    int height = 0;
    std::string title;
    bool visible = true;
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
  };

  /// Null, with a log line, when SDL's video or the GL context cannot be brought up.
  static std::unique_ptr<GLSurface> create(const Config& config);
  ~GLSurface();
  GLSurface(const GLSurface&) = delete;
  GLSurface& operator=(const GLSurface&) = delete;

  void makeCurrent();
  /// Ends the frame. Offscreen, it also waits until the frame is drawn (see the definition).
  void swapBuffers();
  /// Size of the default framebuffer in pixels.
  int drawableWidth() const;
  int drawableHeight() const;
  SDL_Window* window() const { return _window; }
  /// Name of the SDL video driver in use ("x11", "wayland", "offscreen", ...).
  static const char* videoDriver();

 private:
  GLSurface() = default;
  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  bool _offscreen = false;
};

}  // namespace cocos2d
