/*
 * Exposes cocos2d::Node as "Cocos2d.Node", the handle scripts receive from loaders, finders and
 * parents. It offers transform, visibility, child and coordinate-conversion members. Most entries
 * bind a Node member directly, and overload<> fixes the variant where Node overloads a name.
 * getChildByName goes through a lambda that converts the script string with textOf.
 */
#include "2d/CCNode.h"
#include "base/CCTouch.h"
#include "bind/Registrar.h"
#include "bind/cocos2d/Namespace.h"

namespace bind::cocos2d {

void registerNode(talavm::VMCore& vm) {
  using ::cocos2d::Node;
  using ::cocos2d::Vec2;
  RawptrType<"Cocos2d.Node", Node> t(vm);
  t.method<"Cocos2d.Size getContentSize()", &Node::getContentSize>();
  t.method<"Cocos2d.Node getChildByName(string)",
           [](Node* node, const char* name) { return node->getChildByName(textOf(name)); }>();
  // Selects the non-const getParent so the result is a mutable node handle.
  t.method<"Cocos2d.Node getParent()", overload<Node*()>(&Node::getParent)>();
  t.method<"Cocos2d.Vec2 getPosition()", overload<const Vec2&() const>(&Node::getPosition)>();
  t.method<"void setPosition(const ref Cocos2d.Vec2)", overload<void(const Vec2&)>(&Node::setPosition)>();
  t.method<"void setPosition(float,float)", overload<void(float, float)>(&Node::setPosition)>();
  t.method<"void setPositionZ(float)", &Node::setPositionZ>();
  t.method<"void setRotation(float)", &Node::setRotation>();
  t.method<"void setSkewX(float)", &Node::setSkewX>();
  t.method<"void setSkewY(float)", &Node::setSkewY>();
  // Scripts call it setVisibility; it binds to Node::setVisible.
  t.method<"void setVisibility(bool)", &Node::setVisible>();
  t.method<"void setScaleX(float)", &Node::setScaleX>();
  t.method<"void setScale(float)", overload<void(float)>(&Node::setScale)>();
  t.method<"bool isVisible()const", &Node::isVisible>();
  t.method<"float getRotation()", &Node::getRotation>();
  t.method<"float getPositionZ()", &Node::getPositionZ>();
  t.method<"float getScale()", &Node::getScale>();
  t.method<"void addChild(Cocos2d.INode)", overload<void(Node*)>(&Node::addChild)>();
  t.method<"void addChild(Cocos2d.INode,int)", overload<void(Node*, int)>(&Node::addChild)>();
  // The bool is the engine's cleanup flag: true also stops the node's actions and scheduled
  // callbacks.
  t.method<"void removeFromParentAndCleanup(bool)", &Node::removeFromParentAndCleanup>();
  t.method<"Cocos2d.Vec2 convertToNodeSpace(const ref Cocos2d.Vec2)", &Node::convertToNodeSpace>();
  t.method<"Cocos2d.Vec2 convertToWorldSpace(const ref Cocos2d.Vec2)", &Node::convertToWorldSpace>();
  // The AR variants measure node-space points from the anchor point rather than the node's
  // bottom-left corner, as the engine defines them.
  t.method<"Cocos2d.Vec2 convertToNodeSpaceAR(const ref Cocos2d.Vec2)", &Node::convertToNodeSpaceAR>();
  t.method<"Cocos2d.Vec2 convertToWorldSpaceAR(const ref Cocos2d.Vec2)", &Node::convertToWorldSpaceAR>();
  t.method<"Cocos2d.Vec2 convertTouchToNodeSpace(Cocos2d.Touch)", &Node::convertTouchToNodeSpace>();
  t.method<"Cocos2d.Vec2 convertTouchToNodeSpaceAR(Cocos2d.Touch)", &Node::convertTouchToNodeSpaceAR>();
}

}  // namespace bind::cocos2d
