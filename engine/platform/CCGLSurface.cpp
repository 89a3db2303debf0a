#include "platform/CCGLSurface.h"

#include <SDL.h>

#include <cstring>

#include "base/CCConsole.h"
#include "platform/CCGL.h"

namespace cocos2d {

std::unique_ptr<GLSurface> GLSurface::create(const Config& config) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    // Without a display (and no driver asked for) run headless.
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if ((requested && *requested) || !SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen") ||
        SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      log("GLSurface: SDL video init failed: %s", SDL_GetError());
      return nullptr;
    }
  }
  std::unique_ptr<GLSurface> surface(new GLSurface());
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, config.redBits);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, config.greenBits);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, config.blueBits);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, config.alphaBits);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, config.depthBits);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, config.stencilBits);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  Uint32 flags = SDL_WINDOW_OPENGL | (config.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
  surface->_window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      config.width, config.height, flags);
  if (!surface->_window) {
    log("GLSurface: cannot create a %dx%d window: %s", config.width, config.height, SDL_GetError());
    return nullptr;
  }
  surface->_context = SDL_GL_CreateContext(surface->_window);
  if (!surface->_context) {
    log("GLSurface: cannot create an OpenGL ES 2.0 context: %s", SDL_GetError());
    return nullptr;
  }
  surface->_offscreen = std::strcmp(videoDriver(), "offscreen") == 0;
  return surface;
}

GLSurface::~GLSurface() {
  if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
  if (_window) SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GLSurface::makeCurrent() {
  SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context));
}

void GLSurface::swapBuffers() {
  SDL_GL_SwapWindow(_window);
  // The offscreen driver draws into a pbuffer, whose swap presents nothing and so ends no frame: Mesa
  // then goes on queueing frames, and with rasteriser threads keeps what they were drawn with, so memory
  // grows frame by frame. A window's swap hands the frame on and paces the next; here it is finished.
  if (_offscreen) glFinish();
}

int GLSurface::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_window, &w, &h);
  return w;
}

int GLSurface::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_window, &w, &h);
  return h;
}

const char* GLSurface::videoDriver() {
  const char* name = SDL_GetCurrentVideoDriver();
  return name ? name : "";
}

}  // namespace cocos2d
