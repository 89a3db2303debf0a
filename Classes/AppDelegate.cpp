/*
 * Starts and runs the game. At launch it initialises the SdkboxPlay plugin, reuses or creates the
 * GL view, picks a design resolution from the frame's aspect ratio, and runs the root scene at 30
 * frames a second. Going to the background stops the director's frames, sets the system's
 * background flag and suspends its sound. Coming back restarts the frames and resumes the sound.
 * The engine reads the GL context attributes from initGLContextAttrs.
 */
#include "AppDelegate.h"

#include "base/CCDirector.h"
#include "sdkbox/SdkboxPlay.h"
#include "platform/CCGLViewImpl.h"
#include "scn/RootScene.h"
#include "scn/System.h"

bool AppDelegate::applicationDidFinishLaunching() {
  sdkbox::SdkboxPlay::init();
  cocos2d::Director* director = cocos2d::Director::getInstance();
  cocos2d::GLView* view = director->getOpenGLView();
  if (!view) {
    view = cocos2d::GLViewImpl::create(kViewName);
    // Without a view nothing can be drawn, so launching fails.
    if (!view) return false;
    director->setOpenGLView(view);
  }
  setDesignResolution(view);
  director->setAnimationInterval(kAnimationInterval);
  director->setDisplayStats(false);
  cocos2d::Scene* root = scn::RootScene::createScene();
  if (!root) return false;
  director->runWithScene(root);
  return true;
}

void AppDelegate::setDesignResolution(cocos2d::GLView* view) {
  // On a 1280-high design the narrow ratio is 720/1280 = 0.5625 and the wide width is int(720 ×
  // 0.75 / 0.5625) = 960. On 1560 they are 0.4615 and 1170.
  const float height = view->isIPhoneX() ? 1560.0f : 1280.0f;
  const float narrow = kDesignWidth / height;
  const float wide = static_cast<float>(static_cast<int>(kDesignWidth * (kAspectLimit / narrow)));
  const cocos2d::Size frame = view->getFrameSize();
  const float aspect = frame.width / frame.height;
  // A 1080×1080 frame (aspect 1) gets a 960×1280 design with every part shown. A 1080×1620 frame
  // (0.667) keeps the full height and widens. A frame at or below the narrow ratio shows the whole
  // 720-wide design.
  if (aspect > narrow && aspect > kAspectLimit) {
    view->setDesignResolutionSize(wide, height, cocos2d::ResolutionPolicy::SHOW_ALL);
  } else if (aspect > narrow) {
    view->setDesignResolutionSize(kDesignWidth, height, cocos2d::ResolutionPolicy::FIXED_HEIGHT);
  } else {
    view->setDesignResolutionSize(kDesignWidth, height, cocos2d::ResolutionPolicy::SHOW_ALL);
  }
}

void AppDelegate::applicationDidEnterBackground() {
  cocos2d::Director::getInstance()->stopAnimation();
  // The system may not exist yet, so it is only touched when the singleton answers.
  if (scn::System* system = scn::System::getInstance()) {
    system->setBackground();
    system->snd()->suspend();
  }
}

void AppDelegate::applicationWillEnterForeground() {
  cocos2d::Director::getInstance()->startAnimation();
  if (scn::System* system = scn::System::getInstance()) system->snd()->resume();
}

void AppDelegate::initGLContextAttrs() {
  cocos2d::GLContextAttrs attrs{8, 8, 8, 8, 24, 8};
  cocos2d::GLView::setGLContextAttrs(attrs);
}
