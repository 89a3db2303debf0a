#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "base/CCRef.h"
#include "math/CCGeometry.h"

namespace cocos2d {

class Touch;

// How the design resolution is fitted into the frame.
enum class ResolutionPolicy {
  EXACT_FIT,     // stretched independently along x and y
  NO_BORDER,     // fills the frame, cropping one axis
  SHOW_ALL,      // fits the frame, letterboxing one axis
  FIXED_HEIGHT,  // the height fits; the design width follows the frame
  FIXED_WIDTH,   // the width fits; the design height follows the frame
  UNKNOWN,
};

// Colour, depth and stencil bits the application asks of the GL context.
struct GLContextAttrs {
  int redBits;
  int greenBits;
  int blueBits;
  int alphaBits;
  int depthBits;
  int stencilBits;
};

// The view the director draws into: frame size in pixels, design resolution in points, and the conversion of
// platform touches into engine touches. This base class has no window; platform views derive from it.
class GLView : public Ref {
 public:
  ~GLView() override;

  // Asks the platform view to close (the run loop ends).
  virtual void end();
  virtual bool isOpenGLReady() = 0;
  virtual void swapBuffers() = 0;
  virtual bool windowShouldClose() { return false; }
  virtual void pollEvents() {}
  // Opens or closes the platform's text input (a text field attached to or detached from the keyboard).
  virtual void setIMEKeyboardState(bool /*open*/) {}

  static void setGLContextAttrs(GLContextAttrs& glContextAttrs);
  static GLContextAttrs getGLContextAttrs();
  static GLContextAttrs _glContextAttrs;

  virtual Size getFrameSize() const { return _screenSize; }
  // Also the design size while none has been set.
  virtual void setFrameSize(float width, float height);

  virtual Size getVisibleSize() const;
  virtual Vec2 getVisibleOrigin() const;
  virtual Rect getVisibleRect() const;

  // Ignored when width or height is 0. FIXED_HEIGHT and FIXED_WIDTH overwrite the other design dimension.
  virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy resolutionPolicy);
  virtual const Size& getDesignResolutionSize() const { return _designResolutionSize; }

  virtual bool setContentScaleFactor(float /*scaleFactor*/) { return false; }
  virtual float getContentScaleFactor() const { return 1.0f; }

  const std::string& getViewName() const { return _viewName; }
  void setViewName(const std::string& viewName) { _viewName = viewName; }

  // Platform touches: ids are the platform's pointer ids, points are frame pixels with the origin at the top
  // left.
  virtual void handleTouchesBegin(int num, std::intptr_t ids[], float xs[], float ys[]);
  virtual void handleTouchesMove(int num, std::intptr_t ids[], float xs[], float ys[]);
  virtual void handleTouchesEnd(int num, std::intptr_t ids[], float xs[], float ys[]);
  virtual void handleTouchesCancel(int num, std::intptr_t ids[], float xs[], float ys[]);

  // The design area in frame pixels (origin bottom-left).
  const Rect& getViewPortRect() const { return _viewPortRect; }
  float getScaleX() const { return _scaleX; }
  float getScaleY() const { return _scaleY; }
  ResolutionPolicy getResolutionPolicy() const { return _resolutionPolicy; }

  // ---- the game's additions: tall-screen flag and safe area

  // The platform's safe-area insets, in points. The desktop has none unless they are set (to try a notched
  // layout).
  struct SafeAreaInsets {
    double top = 0.0;
    double left = 0.0;
    double bottom = 0.0;
    double right = 0.0;
  };

  // Recomputes the safe area from the design size and the insets; the root view calls it at each layout pass.
  virtual void updateSafeArea();
  // Zero until the first updateSafeArea, and zero while no inset is set; the design area less the scaled
  // insets otherwise (origin bottom-left).
  virtual Rect getSafeAreaRect() const;

  // Set when the frame has the proportions of a 1125 x 2436 screen; setFrameSize keeps it current.
  void updateIPhoneXFlag();
  bool isIPhoneX() const { return _isIPhoneX; }
  // True for every point while the safe area is zero; edges count as inside.
  bool isInSafeArea(const Vec2& point) const;

  void setSafeAreaInsets(const SafeAreaInsets& insets) { _safeAreaInsets = insets; }
  const SafeAreaInsets& getSafeAreaInsets() const { return _safeAreaInsets; }

 protected:
  GLView() = default;

  void updateDesignResolutionSize();

  Size _screenSize;
  Size _designResolutionSize;
  Rect _viewPortRect;
  std::string _viewName;
  float _scaleX = 1.0f;
  float _scaleY = 1.0f;
  ResolutionPolicy _resolutionPolicy = ResolutionPolicy::UNKNOWN;

 private:
  static constexpr int kMaxTouches = 15;

  // A platform point in design points relative to the viewport (origin top-left).
  Vec2 toViewPoint(float x, float y) const;
  int takeUnusedSlot();
  void handleTouchesOfEndOrCancel(bool cancelled, int num, std::intptr_t ids[], float xs[], float ys[]);

  // Live touches by compact slot, and the slot of each platform id.
  Touch* _touches[kMaxTouches] = {};
  std::unordered_map<std::intptr_t, int> _touchSlots;

 protected:
  bool _isIPhoneX = false;
  Rect _safeAreaRect;
  SafeAreaInsets _safeAreaInsets;
};

}  // namespace cocos2d
