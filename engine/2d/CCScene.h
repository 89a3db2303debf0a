#pragma once

#include "2d/CCNode.h"

namespace cocos2d {

// The root of a scene graph run by the Director: window-sized, anchored at its centre, positioned by its
// corner.
class Scene : public Node {
 public:
  static Scene* create();
  // Content size = the director's window size.
  bool init() override;
  // Visits the whole scene for one frame.
  virtual void render(Renderer* renderer);

 protected:
  Scene();
};

}  // namespace cocos2d
