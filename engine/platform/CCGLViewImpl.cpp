/*
 * Bridges SDL to the engine view. initWithRect builds a GLSurface from GLView's context attributes
 * and sizes the frame from its drawable, and pollEvents drains SDL's queue into handleEvent.
 * handleEvent turns mouse and finger input into GLView touches, and focus changes into the
 * application's background and foreground calls. It also routes text and editing keys to
 * IMEDispatcher, and turns Escape into KEY_BACK unless a text field took it. end drops the
 * surface, after which swapBuffers and handleEvent do nothing.
 */
#include "platform/CCGLViewImpl.h"

#include <SDL.h>

#include <cstdint>
#include <new>

#include "base/CCConsole.h"
#include "base/CCDirector.h"
#include "base/CCEventDispatcher.h"
#include "base/CCEventKeyboard.h"
#include "base/CCIMEDispatcher.h"
#include "platform/CCApplication.h"

namespace cocos2d {
namespace {

// The mouse is one more touch, with an id no finger uses.
constexpr std::intptr_t kMouseTouchId = -1;

}  // namespace

GLViewImpl* GLViewImpl::createWithRect(const std::string& viewName, const Rect& rect) {
  // A failed allocation gives null, and the delete below is then a no-op.
  auto* view = new (std::nothrow) GLViewImpl();
  if (view && view->initWithRect(viewName, rect)) {
    // Only a working view is autoreleased; a failed one has no other holder and is deleted
    // directly.
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

GLViewImpl* GLViewImpl::create(const std::string& viewName) {
  // The default window is 960x640.
  return createWithRect(viewName, Rect(0, 0, 960, 640));
}

bool GLViewImpl::initWithRect(const std::string& viewName, const Rect& rect) {
  setViewName(viewName);
  // Attributes are read here, so they must be set before the view is created.
  const GLContextAttrs attrs = getGLContextAttrs();
  GLSurface::Config config;
  config.width = int(rect.size.width);
  config.height = int(rect.size.height);
  config.title = viewName;
  config.redBits = attrs.redBits;
  config.greenBits = attrs.greenBits;
  config.blueBits = attrs.blueBits;
  config.alphaBits = attrs.alphaBits;
  config.depthBits = attrs.depthBits;
  config.stencilBits = attrs.stencilBits;
  _surface = GLSurface::create(config);
  if (!_surface) return false;
  _surface->makeCurrent();
  SDL_StopTextInput();  // on while a text field holds the keyboard
  // The frame is the drawable in pixels, which can differ from the window size; toFramePixels
  // scales mouse points to match.
  setFrameSize(float(_surface->drawableWidth()), float(_surface->drawableHeight()));
  return true;
}

void GLViewImpl::end() {
  _shouldClose = true;
  // Without a surface, swapBuffers and handleEvent return at once.
  _surface.reset();
}

void GLViewImpl::swapBuffers() {
  if (!_surface) return;
  // The optional hook runs just before each swap.
  if (_beforeSwap) _beforeSwap();
  _surface->swapBuffers();
}

void GLViewImpl::pollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(event);
}

void GLViewImpl::setIMEKeyboardState(bool open) {
  if (open)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

void GLViewImpl::toFramePixels(float x, float y, float* frameX, float* frameY) const {
  int windowWidth = 0, windowHeight = 0;
  // For a 960x640 window with a 1920x1280 frame, a click at (100, 50) becomes (200, 100). A zero
  // window size leaves the point unchanged.
  SDL_GetWindowSize(_surface->window(), &windowWidth, &windowHeight);
  *frameX = windowWidth > 0 ? x * _screenSize.width / float(windowWidth) : x;
  *frameY = windowHeight > 0 ? y * _screenSize.height / float(windowHeight) : y;
}

void GLViewImpl::handleEvent(const SDL_Event& event) {
  // After end, events still queued are ignored.
  if (!_surface) return;
  // The mouse id is the default; the finger cases overwrite it.
  std::intptr_t id = kMouseTouchId;
  float x = 0, y = 0;
  switch (event.type) {
    case SDL_QUIT:
      _shouldClose = true;
      break;
    case SDL_WINDOWEVENT: {
      Application* application = Application::getInstance();
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        _shouldClose = true;
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !_inBackground) {
        _inBackground = true;
        if (application) application->applicationDidEnterBackground();
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && _inBackground) {
        _inBackground = false;
        if (application) application->applicationWillEnterForeground();
      }
      break;
    }
    // Touch screens also emulate the mouse; only real mouse events count as the mouse touch.
    case SDL_MOUSEBUTTONDOWN:
      // Only the left button counts.
      if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) break;
      _mouseDown = true;
      toFramePixels(float(event.button.x), float(event.button.y), &x, &y);
      handleTouchesBegin(1, &id, &x, &y);
      break;
    case SDL_MOUSEMOTION:
      // Motion without a recorded press is ignored, so hovering sends no touches.
      if (!_mouseDown || event.motion.which == SDL_TOUCH_MOUSEID) break;
      toFramePixels(float(event.motion.x), float(event.motion.y), &x, &y);
      handleTouchesMove(1, &id, &x, &y);
      break;
    case SDL_MOUSEBUTTONUP:
      // A release with no recorded press is ignored, so every end has a matching begin.
      if (!_mouseDown || event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID)
        break;
      _mouseDown = false;
      toFramePixels(float(event.button.x), float(event.button.y), &x, &y);
      handleTouchesEnd(1, &id, &x, &y);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      // Finger positions are normalised to the window.
      id = std::intptr_t(event.tfinger.fingerId);
      // For example, x = 0.25 in a 1920-pixel frame gives 480; these values are already in frame
      // pixels, unlike mouse points.
      x = event.tfinger.x * _screenSize.width;
      y = event.tfinger.y * _screenSize.height;
      if (event.type == SDL_FINGERDOWN)
        handleTouchesBegin(1, &id, &x, &y);
      else if (event.type == SDL_FINGERMOTION)
        handleTouchesMove(1, &id, &x, &y);
      else
        handleTouchesEnd(1, &id, &x, &y);
      break;
    case SDL_TEXTINPUT:
      IMEDispatcher::sharedDispatcher()->dispatchInsertText(event.text.text, SDL_strlen(event.text.text));
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      IMEDispatcher* ime = IMEDispatcher::sharedDispatcher();
      const SDL_Keycode keycode = event.key.keysym.sym;
      // Only key-downs are handled here, and only while a text field is attached. The Escape
      // checks below still run afterwards.
      if (event.type == SDL_KEYDOWN && ime->isAnyDelegateAttachedWithIME()) {
        if (keycode == SDLK_BACKSPACE) {
          ime->dispatchDeleteBackward();
        } else if (keycode == SDLK_RETURN || keycode == SDLK_KP_ENTER) {
          ime->dispatchInsertText("\n", 1);
        } else if (keycode == SDLK_ESCAPE && !event.key.repeat) {
          // Marks this Escape so that neither its press nor its release becomes a back event.
          _escapeTakenByIME = true;
          ime->dispatchControlKey(EventKeyboard::KeyCode::KEY_ESCAPE);
        }
      }
      // The release of a taken Escape clears the flag and ends handling.
      if (keycode == SDLK_ESCAPE && event.type == SDL_KEYUP && _escapeTakenByIME) {
        _escapeTakenByIME = false;
        break;
      }
      // Otherwise Escape is the back key, pressed on key-down and released on key-up, with repeats
      // skipped.
      if (keycode == SDLK_ESCAPE && !event.key.repeat && !_escapeTakenByIME) {
        EventKeyboard key(EventKeyboard::KeyCode::KEY_BACK, event.type == SDL_KEYDOWN);
        Director::getInstance()->getEventDispatcher()->dispatchEvent(&key);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace cocos2d
