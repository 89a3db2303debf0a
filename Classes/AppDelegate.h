#pragma once

#include "platform/CCApplication.h"

namespace cocos2d {
class GLView;
}

// The engine application: configures the director for the view it is given and runs the root scene;
// forwards the application's activity changes to the director and the system.
class AppDelegate : public cocos2d::Application {
public:
  static constexpr float kDesignWidth = 720.0f;
  static constexpr float kAspectLimit = 0.75f;
  static constexpr float kAnimationInterval = 1.0f / 30;
  static constexpr const char* kViewName = "pelmor";

  AppDelegate() = default;
  ~AppDelegate() override = default;

  bool applicationDidFinishLaunching() override;
  // Resigning active: no frames until the return; the system sees the background flag afterwards.
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  void initGLContextAttrs() override;

  // The design size and policy for the view's frame (1560 design units high on a tall screen).
  static void setDesignResolution(cocos2d::GLView* view);
};
