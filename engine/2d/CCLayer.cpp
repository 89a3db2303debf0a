#include "2d/CCLayer.h"

#include <new>

#include "base/CCDirector.h"

namespace cocos2d {

Layer::Layer() {
  _ignoreAnchorPointForPosition = true;
  setAnchorPoint(Vec2(0.5f, 0.5f));
}

Layer* Layer::create() {
  auto* layer = new (std::nothrow) Layer();
  if (layer && layer->init()) {
    layer->autorelease();
    return layer;
  }
  delete layer;
  return nullptr;
}

bool Layer::init() {
  setContentSize(_director->getWinSize());
  return true;
}

}  // namespace cocos2d
