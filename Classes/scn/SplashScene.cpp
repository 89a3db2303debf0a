/*
 * The logo splash: init loads the logo animation, offsets it for tall screens and adds its root
 * node to this layer; the first update requests sign-in when needed and replaces itself with the
 * first script scene.
 */
#include "scn/SplashScene.h"

#include "2d/CCScene.h"
#include "base/CCDirector.h"
#include "scn/CreateLayer.h"
#include "scn/System.h"
#include "scn/TalaScene.h"
#include "scn/Trace.h"

namespace scn {

cocos2d::Scene* SplashScene::createScene() {
  SplashScene* layer = createLayer<SplashScene>();
  if (!layer) return nullptr;
  cocos2d::Scene* scene = cocos2d::Scene::create();
  scene->addChild(layer);
  return scene;
}

SplashScene::~SplashScene() {
  // Takes the logo's node off this layer without cleaning up its actions.
  if (cocos2d::Node* root = logo_.getRootNode()) root->removeFromParentAndCleanup(false);
}

bool SplashScene::init() {
  if (!Layer::init()) return false;
  logo_.init(kLogoDirectory, kLogoFile, false);
  logo_.playAnim("Wait", true);
  // The logo is raised by 140 on a tall screen and by 0 otherwise.
  if (System* system = System::getInstance()) logo_.setPosition(0.0f, system->iPhoneXOffset());
  if (cocos2d::Node* root = logo_.getRootNode()) addChild(root, 0);
  scheduleUpdate();
  return true;
}

void SplashScene::update(float) {
  unscheduleUpdate();
  trace("splash");
  if (!play_.isSignedIn()) {
    trace("sign-in request");
    play_.signIn();
  }
  cocos2d::Director::getInstance()->replaceScene(Tala::createScene(kFirstScene));
}

}  // namespace scn
