#include "scn/SplashScene.h"

#include <new>

#include "2d/CCScene.h"
#include "base/CCDirector.h"
#include "scn/TalaScene.h"
#include "scn/Trace.h"

namespace scn {

cocos2d::Scene* SplashScene::createScene() {
  auto* layer = new (std::nothrow) SplashScene();
  if (!layer) return nullptr;
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  cocos2d::Scene* scene = cocos2d::Scene::create();
  scene->addChild(layer);
  return scene;
}

bool SplashScene::init() {
  if (!Layer::init()) return false;
  scheduleUpdate();
  return true;
}

void SplashScene::update(float) {
  unscheduleUpdate();
  trace("splash");
  cocos2d::Director::getInstance()->replaceScene(Tala::createScene(kFirstScene));
}

}  // namespace scn
