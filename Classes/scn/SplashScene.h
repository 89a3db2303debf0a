#pragma once

#include "2d/CCLayer.h"
#include "c2dw/CSNode.h"
#include "sbw/SBPlayHandle.h"

namespace cocos2d {
class Scene;
}

namespace scn {

// The logo splash: shows the company logo and, on its first update, signs in to the play service when
// needed and hands over to the first script scene, "Logo".
class SplashScene : public cocos2d::Layer {
public:
  static constexpr const char* kFirstScene = "Logo";
  static constexpr const char* kLogoDirectory = "CS/UI/CorporateLogo";
  static constexpr const char* kLogoFile = "CorporateLogo.csb";

  static cocos2d::Scene* createScene();

  ~SplashScene() override;

  bool init() override;
  void update(float dt) override;

private:
  sbw::SBPlayHandle play_;
  c2dw::CSNode logo_;
};

}  // namespace scn
