/*
 * Keeps a second, private list of children that a ProtectedNode draws, enters, exits, cleans up
 * and tints along with its ordinary children, without showing them in getChildren().
 * addProtectedChild and reorderChild mark the list stale, and visit sorts both lists before
 * drawing them. The life-cycle and colour overrides let Node handle the ordinary children first,
 * then repeat the same call over the protected ones.
 */
#include "2d/CCProtectedNode.h"

#include <algorithm>
#include <new>

#include "base/ccMacros.h"

namespace cocos2d {

// Allocates without throwing; when init fails, the node is deleted (deleting null does nothing)
// and null is returned.
ProtectedNode* ProtectedNode::create() {
  auto* node = new (std::nothrow) ProtectedNode();
  if (node && node->init()) {
    node->autorelease();
    return node;
  }
  delete node;
  return nullptr;
}

ProtectedNode::~ProtectedNode() {
  for (Node* child : _protectedChildren) child->setParent(nullptr);
}

void ProtectedNode::addProtectedChild(Node* child) { addProtectedChild(child, child ? child->getLocalZOrder() : 0); }

void ProtectedNode::addProtectedChild(Node* child, int localZOrder) {
  addProtectedChild(child, localZOrder, child ? child->getTag() : INVALID_TAG);
}

// The z and arrival number are set before the node becomes the parent, so the next sort places the
// child after the others of its z. A running parent enters the child at once. The child also takes
// the parent's current displayed colour and opacity when cascading is on.
void ProtectedNode::addProtectedChild(Node* child, int localZOrder, int tag) {
  if (!child || child->getParent()) {
    CCLOG("ProtectedNode::addProtectedChild: refused (null, or it already has a parent)");
    return;
  }
  _protectedChildren.pushBack(child);
  _reorderProtectedChildDirty = true;
  child->_setLocalZOrder(localZOrder);
  child->updateOrderOfArrival();
  child->setTag(tag);
  child->setParent(this);
  if (_running) {
    child->onEnter();
    if (_isTransitionFinished) child->onEnterTransitionDidFinish();
  }
  if (_cascadeColorEnabled) child->updateDisplayedColor(_displayedColor);
  if (_cascadeOpacityEnabled) child->updateDisplayedOpacity(_displayedOpacity);
}

Node* ProtectedNode::getProtectedChildByTag(int tag) const {
  for (Node* child : _protectedChildren)
    if (child->getTag() == tag) return child;
  return nullptr;
}

// Unknown or null children are ignored. The child exits while it still has its parent, and its
// erase comes last because the erase can release it, so nothing touches it afterwards.
void ProtectedNode::removeProtectedChild(Node* child, bool cleanup) {
  if (!child || !_protectedChildren.contains(child)) return;
  if (_running) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  child->setParent(nullptr);
  _protectedChildren.eraseObject(child);
}

// Removes from the back, one per call, so each erase shifts no other entry; the loop ends when the
// list is empty.
void ProtectedNode::removeAllProtectedChildren() {
  while (!_protectedChildren.empty()) removeProtectedChild(_protectedChildren.back(), true);
}

// Only z is compared. Arrival order survives because insertions and reorders append to the end and
// the sort is stable.
void ProtectedNode::sortAllProtectedChildren() {
  if (!_reorderProtectedChildDirty) return;
  std::stable_sort(_protectedChildren.begin(), _protectedChildren.end(),
                   [](const Node* a, const Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
  _reorderProtectedChildDirty = false;
}

// Anything that is not a protected child, including null, goes to Node's own reordering. The
// retain keeps the child alive while it is briefly out of the list.
void ProtectedNode::reorderChild(Node* child, int localZOrder) {
  if (!child || !_protectedChildren.contains(child)) {
    Node::reorderChild(child, localZOrder);
    return;
  }
  // Moved to the end first, so the stable sort puts it after the others of its z.
  child->retain();
  _protectedChildren.eraseObject(child);
  _protectedChildren.pushBack(child);
  child->release();
  child->updateOrderOfArrival();
  child->_setLocalZOrder(localZOrder);
  _reorderProtectedChildDirty = true;
}

// Both lists are sorted first because the two cursors rely on ascending z. Cursor i walks the
// children and j the protected children, each stopping at the first z >= 0 and then resuming. For
// example, children with z -2 and 1 and protected children with z -1 and 0 are drawn as -2, -1,
// this node, 0, then 1. A protected child with z -5 still comes after a child with z -1, because
// the groups are ordered before z.
void ProtectedNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
  if (!_visible) return;
  const uint32_t flags = processParentFlags(parentTransform, parentFlags);
  sortAllChildren();
  sortAllProtectedChildren();
  std::ptrdiff_t i = 0, j = 0;
  for (; i < _children.size() && _children.at(i)->getLocalZOrder() < 0; ++i)
    _children.at(i)->visit(renderer, _modelViewTransform, flags);
  for (; j < _protectedChildren.size() && _protectedChildren.at(j)->getLocalZOrder() < 0; ++j)
    _protectedChildren.at(j)->visit(renderer, _modelViewTransform, flags);
  draw(renderer, _modelViewTransform, flags);
  for (; j < _protectedChildren.size(); ++j) _protectedChildren.at(j)->visit(renderer, _modelViewTransform, flags);
  for (; i < _children.size(); ++i) _children.at(i)->visit(renderer, _modelViewTransform, flags);
}

// Node::onEnter enters the ordinary children and this node first; the protected children are
// entered last.
void ProtectedNode::onEnter() {
  Node::onEnter();
  for (std::ptrdiff_t i = 0; i < _protectedChildren.size(); ++i) _protectedChildren.at(i)->onEnter();
}

void ProtectedNode::onEnterTransitionDidFinish() {
  Node::onEnterTransitionDidFinish();
  for (std::ptrdiff_t i = 0; i < _protectedChildren.size(); ++i)
    _protectedChildren.at(i)->onEnterTransitionDidFinish();
}

void ProtectedNode::onExit() {
  Node::onExit();
  for (std::ptrdiff_t i = 0; i < _protectedChildren.size(); ++i) _protectedChildren.at(i)->onExit();
}

void ProtectedNode::onExitTransitionDidStart() {
  Node::onExitTransitionDidStart();
  for (std::ptrdiff_t i = 0; i < _protectedChildren.size(); ++i)
    _protectedChildren.at(i)->onExitTransitionDidStart();
}

void ProtectedNode::cleanup() {
  Node::cleanup();
  for (std::ptrdiff_t i = 0; i < _protectedChildren.size(); ++i) _protectedChildren.at(i)->cleanup();
}

// Node's version computes _displayedOpacity from the parent and passes it to the ordinary
// children; the protected children then receive that fresh value.
void ProtectedNode::updateDisplayedOpacity(GLubyte parentOpacity) {
  Node::updateDisplayedOpacity(parentOpacity);
  if (_cascadeOpacityEnabled)
    for (Node* child : _protectedChildren) child->updateDisplayedOpacity(_displayedOpacity);
}

void ProtectedNode::updateDisplayedColor(const Color3B& parentColor) {
  Node::updateDisplayedColor(parentColor);
  if (_cascadeColorEnabled)
    for (Node* child : _protectedChildren) child->updateDisplayedColor(_displayedColor);
}

// The protected children are reset to full opacity, so they no longer carry the tint they
// inherited.
void ProtectedNode::disableCascadeOpacity() {
  Node::disableCascadeOpacity();
  for (Node* child : _protectedChildren) child->updateDisplayedOpacity(255);
}

void ProtectedNode::disableCascadeColor() {
  Node::disableCascadeColor();
  for (Node* child : _protectedChildren) child->updateDisplayedColor(Color3B::WHITE);
}

}  // namespace cocos2d
