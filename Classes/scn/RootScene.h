#pragma once

#include "2d/CCLayer.h"
#include "scn/System.h"
#include "zem/util/InPlace.h"

namespace cocos2d {
class Scene;
}

namespace scn {

// The first scene the engine runs: it owns the system and, on its first update, pushes the splash on
// top of itself, where it stays, paused, for the whole run.
class RootScene : public cocos2d::Layer {
public:
  static cocos2d::Scene* createScene();

  ~RootScene() override;

  bool init() override;
  void update(float dt) override;

private:
  zem::util::InPlace<System> system_;
};

}  // namespace scn
