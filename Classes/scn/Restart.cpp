/*
 * A one-frame bridge between script hosts: init attaches the system's shared nodes to this layer,
 * and the first update detaches them, purges cached data and replaces this scene with a new Tala
 * host for the stored name.
 */
#include "scn/Restart.h"

#include "2d/CCScene.h"
#include "base/CCDirector.h"
#include "scn/CreateLayer.h"
#include "scn/System.h"
#include "scn/TalaScene.h"

namespace scn {

cocos2d::Scene* Restart::createScene(const std::string& name) {
  cocos2d::Scene* scene = cocos2d::Scene::create();
  if (Restart* layer = createLayer<Restart>(name)) scene->addChild(layer);
  return scene;
}

bool Restart::init() {
  if (!Layer::init()) return false;
  if (System* system = System::getInstance()) system->attachScene(this);
  scheduleUpdate();
  return true;
}

void Restart::update(float) {
  // Unscheduled first, so the replacement happens exactly once.
  unscheduleUpdate();
  if (System* system = System::getInstance()) system->detachScene();
  cocos2d::Director* director = cocos2d::Director::getInstance();
  director->purgeCachedData();
  director->replaceScene(Tala::createScene(name_));
}

}  // namespace scn
