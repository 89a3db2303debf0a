/*
 * Exposes cocos2d::Layer for building scenes. Scripts create one, add or remove child nodes of any
 * kind through Cocos2d.INode, and move it; every member is Node's.
 */
#include "2d/CCLayer.h"
#include "bind/Registrar.h"
#include "bind/cocos2d/Namespace.h"

namespace bind::cocos2d {

void registerLayer(talavm::VMCore& vm) {
  using ::cocos2d::Layer;
  using ::cocos2d::Node;
  using ::cocos2d::Vec2;
  RawptrType<"Cocos2d.Layer", Layer> t(vm);
  t.method<"void addChild(Cocos2d.INode)", overload<void(Node*)>(&Node::addChild)>();
  t.method<"void addChild(Cocos2d.INode,int)", overload<void(Node*, int)>(&Node::addChild)>();
  t.method<"void removeChild(Cocos2d.INode,bool)", &Node::removeChild>();
  t.method<"void setPosition(const ref Cocos2d.Vec2)", overload<void(const Vec2&)>(&Node::setPosition)>();
  // overload<> picks Node's const getPosition, which returns a const reference.
  t.method<"Cocos2d.Vec2 getPosition()", overload<const Vec2&() const>(&Node::getPosition)>();
  t.function<"Cocos2d.Layer Create()", &Layer::create>();
}

}  // namespace bind::cocos2d
