/*
 * Exposes cocos2d::Label to scripts. Position, scale, rotation and visibility bind to Node members
 * that Label inherits. Text setting and creation go through lambdas that convert script strings
 * with textOf.
 */
#include "2d/CCLabel.h"
#include "bind/Registrar.h"
#include "bind/cocos2d/Namespace.h"

namespace bind::cocos2d {

void registerLabel(talavm::VMCore& vm) {
  using ::cocos2d::Label;
  using ::cocos2d::Node;
  using ::cocos2d::Vec2;
  RawptrType<"Cocos2d.Label", Label> t(vm);
  t.method<"void setPosition(const ref Cocos2d.Vec2)", overload<void(const Vec2&)>(&Node::setPosition)>();
  // Node::setScale has several overloads; overload<> picks the single-float one.
  t.method<"void setScale(float)", overload<void(float)>(&Node::setScale)>();
  t.method<"void setRotation(float)", &Node::setRotation>();
  t.method<"void setText(string)", [](Label* label, const char* text) { label->setString(textOf(text)); }>();
  t.method<"void setVisible(bool)", &Node::setVisible>();
  // Zero dimensions and left/top alignment are passed explicitly, so scripts supply only text,
  // font file and size.
  t.function<"Cocos2d.Label CreateWithTTF(string,string,float)", [](const char* text, const char* font, float size) {
    return Label::createWithTTF(textOf(text), textOf(font), size, ::cocos2d::Size::ZERO,
                                ::cocos2d::TextHAlignment::LEFT, ::cocos2d::TextVAlignment::TOP);
  }>();
}

}  // namespace bind::cocos2d
