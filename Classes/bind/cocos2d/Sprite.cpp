/*
 * Exposes cocos2d::Sprite so scripts can create, place and size sprites. The transform setters and
 * getContentSize bind to inherited Node members.
 */
#include "2d/CCSprite.h"
#include "bind/Registrar.h"
#include "bind/cocos2d/Namespace.h"

namespace bind::cocos2d {

void registerSprite(talavm::VMCore& vm) {
  using ::cocos2d::Node;
  using ::cocos2d::Sprite;
  using ::cocos2d::Vec2;
  RawptrType<"Cocos2d.Sprite", Sprite> t(vm);
  t.method<"void setPosition(const ref Cocos2d.Vec2)", overload<void(const Vec2&)>(&Node::setPosition)>();
  t.method<"void setScale(float)", overload<void(float)>(&Node::setScale)>();
  t.method<"void setRotation(float)", &Node::setRotation>();
  t.method<"void setAnchorPoint(const ref Cocos2d.Vec2)", &Node::setAnchorPoint>();
  t.method<"Cocos2d.Size getContentSize()", &Node::getContentSize>();
  // Sprite::create is overloaded: this form makes a sprite with no image, and the next one loads a
  // file after converting the script string.
  t.function<"Cocos2d.Sprite Create()", overload<Sprite*()>(&Sprite::create)>();
  t.function<"Cocos2d.Sprite Create(string)", [](const char* file) { return Sprite::create(textOf(file)); }>();
}

}  // namespace bind::cocos2d
