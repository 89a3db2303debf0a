#pragma once

#include <string>

#include "2d/CCLayer.h"

namespace cocos2d {
class Scene;
}

namespace scn {

// The one-frame scene between two script scenes: the old host and its VM are gone before the next
// host boots.
class Restart : public cocos2d::Layer {
public:
  static cocos2d::Scene* createScene(const std::string& name);

  explicit Restart(std::string name) : name_(std::move(name)) {}

  bool init() override;
  void update(float dt) override;

private:
  std::string name_;
};

}  // namespace scn
