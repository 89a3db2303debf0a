#pragma once

namespace cocos2d {

enum class LanguageType {
  ENGLISH = 0,
  CHINESE,
  FRENCH,
  ITALIAN,
  GERMAN,
  SPANISH,
  DUTCH,
  RUSSIAN,
  KOREAN,
  JAPANESE,
  HUNGARIAN,
  PORTUGUESE,
  ARABIC,
  NORWEGIAN,
  POLISH,
  TURKISH,
  UKRAINIAN,
  ROMANIAN,
  BULGARIAN
};

// The program's application object (one; constructing it makes it the shared instance).
class Application {
 public:
  Application();
  virtual ~Application();

  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application* getInstance();

  // Builds the view and the first scene; false ends run() at once.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;
  // Chooses the GL context attributes before the view is made.
  virtual void initGLContextAttrs() {}
  // Seconds per frame for the run loop.
  virtual void setAnimationInterval(float interval) { _animationInterval = interval; }
  // From the LANG environment variable (its language part), English when unknown.
  virtual LanguageType getCurrentLanguage();
  virtual void applicationScreenSizeChanged(int /*newWidth*/, int /*newHeight*/) {}

  // Launches, then runs frames (main loop, then the view's events, then the rest of the frame interval
  // asleep) until the view asks to close. The view must answer isOpenGLReady() false once it has ended.
  int run();

 protected:
  float _animationInterval = 1.0f / 60;
};

}  // namespace cocos2d
