#pragma once

#include "2d/CCNode.h"

namespace cocos2d {

// A window-sized node, anchored at its centre and positioned by its corner.
class Layer : public Node {
 public:
  static Layer* create();
  // Content size = the director's window size.
  bool init() override;

 protected:
  Layer();
};

}  // namespace cocos2d
