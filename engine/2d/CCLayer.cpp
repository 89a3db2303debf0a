/*
 * Gives Layer its defaults: the constructor centres the anchor while keeping position measured
 * from the corner, create() builds an initialised, autoreleased instance, and init() sizes it to
 * the window. Every input handler does nothing, except onTouchBegan, which returns true.
 */
#include "2d/CCLayer.h"

#include <new>

#include "base/CCDirector.h"

namespace cocos2d {

Layer::Layer() {
  // With this flag set, the node-to-parent transform adds the anchor offset back, so the centred
  // anchor does not shift the layer away from its position.
  _ignoreAnchorPointForPosition = true;
  setAnchorPoint(Vec2(0.5f, 0.5f));
}

Layer* Layer::create() {
  auto* layer = new (std::nothrow) Layer();
  if (layer && layer->init()) {
    layer->autorelease();
    return layer;
  }
  // Reached when allocation or init fails. Deleting a null pointer does nothing.
  delete layer;
  return nullptr;
}

bool Layer::init() {
  setContentSize(_director->getWinSize());
  return true;
}

bool Layer::onTouchBegan(Touch* /*touch*/, Event* /*event*/) {
  return true;
}
void Layer::onTouchMoved(Touch* /*touch*/, Event* /*event*/) {}
void Layer::onTouchEnded(Touch* /*touch*/, Event* /*event*/) {}
void Layer::onTouchCancelled(Touch* /*touch*/, Event* /*event*/) {}
void Layer::onTouchesBegan(const std::vector<Touch*>& /*touches*/, Event* /*event*/) {}
void Layer::onTouchesMoved(const std::vector<Touch*>& /*touches*/, Event* /*event*/) {}
void Layer::onTouchesEnded(const std::vector<Touch*>& /*touches*/, Event* /*event*/) {}
void Layer::onTouchesCancelled(const std::vector<Touch*>& /*touches*/, Event* /*event*/) {}
void Layer::onKeyPressed(EventKeyboard::KeyCode /*keyCode*/, Event* /*event*/) {}
void Layer::onKeyReleased(EventKeyboard::KeyCode /*keyCode*/, Event* /*event*/) {}

}  // namespace cocos2d
