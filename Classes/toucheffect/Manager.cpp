/*
 * Runs the singleton's ten touch ripples. Each ripple is loaded from the effect file and parked on
 * its Wait animation. attach hangs the ripples on a layer, and startAt reuses a ripple once its
 * animation has ended. The manager owns the nodes and deletes them in reverse order when it is
 * destroyed.
 */
#include "toucheffect/Manager.h"

#include "2d/CCNode.h"
#include "base/CCDirector.h"
#include "c2dw/CSNode.h"
#include "c2dw/Touch.h"
#include "platform/CCGLView.h"

namespace toucheffect {

Manager::Manager() {
  registerInstance(this);
  for (int i = 0; i < kCount; ++i) {
    auto* node = new c2dw::CSNode();
    // The node is pushed before init, so it is owned even when its layout fails to load; such a
    // node has no root and is skipped by attach and startAt.
    nodes_.push(node);
    node->init(kDirectory, kFile, true);
    node->playAnim("Wait", false);
  }
}

Manager::~Manager() {
  unregisterInstance();
  for (int i = nodes_.count() - 1; i >= 0; --i) delete nodes_.at(i);
  nodes_.clear();
}

// Out-of-range indices give null.
c2dw::CSNode* Manager::node(int index) const {
  return index >= 0 && index < nodes_.count() ? nodes_.at(index) : nullptr;
}

void Manager::attach(cocos2d::Node* layer) {
  for (c2dw::CSNode* node : nodes_) {
    if (layer && node->root()) layer->addChild(node->root(), kZOrder);
    node->playAnim("Wait", false);
  }
}

void Manager::detach(cocos2d::Node* layer) {
  for (c2dw::CSNode* node : nodes_) {
    // The false argument removes the node without cleanup, so the same node can be attached again.
    if (layer && node->root()) layer->removeChild(node->root(), false);
    node->playAnim("Wait", false);
  }
}

void Manager::startTouches(const c2dw::Touch& touches) {
  for (int i = 0; i < touches.count(); ++i) startAt(touches.getLocation(i));
}

void Manager::startAt(const cocos2d::Vec2& point) {
  // Without a view there is no safe-area rectangle: every point qualifies.
  const cocos2d::GLView* view = cocos2d::Director::getInstance()->getOpenGLView();
  if (view && !view->isInSafeArea(point)) return;
  for (c2dw::CSNode* node : nodes_) {
    // A ripple whose layout could not be read is left out.
    if (!node->root() || !node->isAnimEnd()) continue;
    node->setPosition(point);
    // Only the first free ripple plays; when all ten are busy, the touch shows nothing.
    node->playAnim("Touch", false);
    return;
  }
}

}  // namespace toucheffect
