#pragma once

#include "2d/CCLayer.h"

namespace cocos2d {
class Scene;
}

namespace scn {

// The logo splash: on its first update it hands over to the first script scene, "Logo".
class SplashScene : public cocos2d::Layer {
public:
  static constexpr const char* kFirstScene = "Logo";

  static cocos2d::Scene* createScene();

  bool init() override;
  void update(float dt) override;
};

}  // namespace scn
