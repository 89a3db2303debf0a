/*
 * Runs Application::run with a headless view and a layer that ends the director on its third
 * update, then checks the return value, the context-attribute hook and the update count; a launch
 * returning false gives 1 and no update. Other tests map LANG values to languages and change the
 * device DPI, restoring each global they touch.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "2d/CCLayer.h"
#include "2d/CCScene.h"
#include "base/CCDirector.h"
#include "platform/CCApplication.h"
#include "platform/CCDevice.h"
#include "support/engine/HeadlessEngine.h"
#include "support/engine/HeadlessView.h"

using namespace cocos2d;

namespace {

// Ends the director from its third update.
class EndingLayer : public Layer {
 public:
  explicit EndingLayer(int* updates) : _updates(updates) {}
  // Counts updates through a pointer to the app's counter and ends the director on the third,
  // which lets run return.
  void update(float) override {
    if (++*_updates == 3) Director::getInstance()->end();
  }

 private:
  int* _updates;
};

class TestApp : public Application {
 public:
  bool applicationDidFinishLaunching() override {
    Director* director = Director::getInstance();
    director->setOpenGLView(enginesupport::HeadlessView::create(10, 10));
    // A 1 ms animation interval keeps the three updates short.
    director->setAnimationInterval(1.0 / 1000);
    Scene* scene = Scene::create();
    // Built with new, init and autorelease because the layer takes a constructor argument;
    // scheduleUpdate makes update run every frame.
    auto* layer = new EndingLayer(&updates);
    layer->init();
    layer->autorelease();
    layer->scheduleUpdate();
    scene->addChild(layer);
    director->runWithScene(scene);
    return launch;
  }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
  // Records that run asked for the context attributes.
  void initGLContextAttrs() override { attrsAsked = true; }

  bool launch = true;
  bool attrsAsked = false;
  int updates = 0;
};

class ApplicationTest : public enginesupport::HeadlessEngineTest {};

TEST_F(ApplicationTest, RunLoopsUntilTheDirectorEndsAndClosesTheView) {
  TestApp app;
  EXPECT_EQ(Application::getInstance(), &app);
  EXPECT_EQ(app.run(), 0);
  EXPECT_TRUE(app.attrsAsked);
  EXPECT_EQ(app.updates, 3);
}

TEST_F(ApplicationTest, AFailedLaunchRunsNoFrame) {
  TestApp app;
  app.launch = false;
  EXPECT_EQ(app.run(), 1);
  EXPECT_EQ(app.updates, 0);
}

TEST_F(ApplicationTest, LanguageComesFromTheLangVariable) {
  TestApp app;
  // Copied because setenv may overwrite the storage getenv returned; it is set back at the end
  // only if LANG was set before.
  const char* saved = std::getenv("LANG");
  std::string restore = saved ? saved : "";
  struct Case {
    const char* lang;
    LanguageType expected;
  } cases[] = {
      {"ja_JP.UTF-8", LanguageType::JAPANESE}, {"fr_FR", LanguageType::FRENCH}, {"de", LanguageType::GERMAN},
      {"zh_TW.UTF-8", LanguageType::CHINESE},  {"C", LanguageType::ENGLISH},    {"", LanguageType::ENGLISH}};
  for (const Case& c : cases) {
    setenv("LANG", c.lang, 1);
    EXPECT_EQ(app.getCurrentLanguage(), c.expected) << c.lang;
  }
  // With LANG unset, the language falls back to English.
  unsetenv("LANG");
  EXPECT_EQ(app.getCurrentLanguage(), LanguageType::ENGLISH);
  if (saved) setenv("LANG", restore.c_str(), 1);
}

TEST(Device, DpiIsSettable) {
  // 160 is the expected default; the original is set back so later tests see it.
  int original = Device::getDPI();
  EXPECT_EQ(original, 160);
  Device::setDPI(326);
  EXPECT_EQ(Device::getDPI(), 326);
  Device::setDPI(original);
}

}  // namespace
