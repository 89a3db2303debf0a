/*
 * The starting scene: init builds the System in place, and update drives the System's services and
 * then pushes a new splash scene.
 */
#include "scn/RootScene.h"

#include "2d/CCScene.h"
#include "base/CCDirector.h"
#include "scn/CreateLayer.h"
#include "scn/SplashScene.h"

namespace scn {

cocos2d::Scene* RootScene::createScene() {
  RootScene* layer = createLayer<RootScene>();
  if (!layer) return nullptr;
  cocos2d::Scene* scene = cocos2d::Scene::create();
  scene->addChild(layer);
  return scene;
}

// The System is destroyed here in the destructor body, before the Layer base is torn down.
RootScene::~RootScene() { system_.reset(); }

bool RootScene::init() {
  if (!Layer::init()) return false;
  system_.emplace();
  scheduleUpdate();
  return true;
}

void RootScene::update(float) {
  system_.get()->update();
  cocos2d::Director::getInstance()->pushScene(SplashScene::createScene());
}

}  // namespace scn
