/*
 * Exposes c2dw::CSNode to scripts as the raw-pointer type "C2dw.CSNode" by pairing each script
 * declaration with the member it calls. Script strings arrive as const char* (aliased Str), and
 * vectors arrive as Cocos2d.Vec2 or Vec3 references. Engine nodes cross as Cocos2d.Node in results
 * and as Cocos2d.INode in arguments. New and Delete are the static functions through which scripts
 * make and free one.
 */
#include "c2dw/CSNode.h"
#include "bind/Registrar.h"
#include "bind/c2dw/Namespace.h"

namespace bind::c2dw {

void registerCSNode(talavm::VMCore& vm) {
  using ::c2dw::CSNode;
  using ::cocos2d::Node;
  using ::cocos2d::Vec2;
  using ::cocos2d::Vec3;
  using Str = const char*;
  // Each member below takes the CSNode pointer behind the script handle as its receiver; the
  // lambda on the next line shows it as an explicit first parameter.
  RawptrType<"C2dw.CSNode", CSNode> t(vm);
  // The two-string form calls the three-argument init with false. A script that omits the flag
  // gets the same call as passing false to the next form.
  t.method<"void init(string,string)", [](CSNode* n, Str dir, Str file) { n->init(dir, file, false); }>();
  t.method<"void init(string,string,bool)", &CSNode::init>();
  t.method<"void addChild(string,Cocos2d.INode)", &CSNode::addChild>();
  t.method<"void removeChild(string,Cocos2d.INode)", &CSNode::removeChild>();
  t.method<"void removeFromParent(bool)", &CSNode::removeFromParent>();
  t.method<"void setPause(bool)", &CSNode::setPause>();
  t.method<"bool isPause()const", &CSNode::isPause>();
  // setPosition is overloaded on CSNode, so overload<> names the member by its full signature: a
  // Vec2 reference here, two floats on the next line.
  t.method<"void setPosition(const ref Cocos2d.Vec2)", overload<void(const Vec2&)>(&CSNode::setPosition)>();
  t.method<"void setPosition(float,float)", overload<void(float, float)>(&CSNode::setPosition)>();
  t.method<"Cocos2d.Vec2 getPosition()const", &CSNode::getPosition>();
  // The no-argument and string forms of getWorldPosition are separate const members, picked by
  // signature.
  t.method<"Cocos2d.Vec2 getWorldPosition()const", overload<Vec2() const>(&CSNode::getWorldPosition)>();
  t.method<"Cocos2d.Vec2 getWorldPosition(string)const", overload<Vec2(Str) const>(&CSNode::getWorldPosition)>();
  t.method<"void setScale(float)", &CSNode::setScale>();
  t.method<"void setScaleX(float)", &CSNode::setScaleX>();
  t.method<"void setScaleY(float)", &CSNode::setScaleY>();
  t.method<"float getScale()const", &CSNode::getScale>();
  t.method<"void reverseX()", &CSNode::reverseX>();
  t.method<"void setRotate(float)", &CSNode::setRotate>();
  t.method<"float getRotate()const", &CSNode::getRotate>();
  t.method<"void setSkewX(float)", &CSNode::setSkewX>();
  t.method<"void setSkewY(float)", &CSNode::setSkewY>();
  // The three playAnim arities map to three CSNode overloads by signature, and the extra int
  // arguments pass through unchanged.
  t.method<"void playAnim(string,bool)", overload<void(Str, bool)>(&CSNode::playAnim)>();
  t.method<"void playAnim(string,int,bool)", overload<void(Str, int, bool)>(&CSNode::playAnim)>();
  t.method<"void playAnim(string,int,int,bool)", overload<void(Str, int, int, bool)>(&CSNode::playAnim)>();
  t.method<"void playAndPauseAnim(string,int)", &CSNode::playAndPauseAnim>();
  // tryPlayAnim mirrors the playAnim set one for one, with the same three signatures.
  t.method<"void tryPlayAnim(string,bool)", overload<void(Str, bool)>(&CSNode::tryPlayAnim)>();
  t.method<"void tryPlayAnim(string,int,bool)", overload<void(Str, int, bool)>(&CSNode::tryPlayAnim)>();
  t.method<"void tryPlayAnim(string,int,int,bool)", overload<void(Str, int, int, bool)>(&CSNode::tryPlayAnim)>();
  t.method<"void tryPlayAndPauseAnim(string,int)", &CSNode::tryPlayAndPauseAnim>();
  t.method<"void stopLoopAnim()", &CSNode::stopLoopAnim>();
  t.method<"void stopAnim()", &CSNode::stopAnim>();
  t.method<"bool isAnimating()const", &CSNode::isAnimating>();
  t.method<"bool isAnimEnd()const", &CSNode::isAnimEnd>();
  t.method<"void setAnimSpeed(float)", &CSNode::setAnimSpeed>();
  t.method<"int animCurrentFrame()const", &CSNode::animCurrentFrame>();
  t.method<"int animEndFrame()const", &CSNode::animEndFrame>();
  t.method<"bool isExistAnim(string)const", &CSNode::isExistAnim>();
  t.method<"void setText(string,string)", &CSNode::setText>();
  t.method<"void setTextWithLabel(string,string)", &CSNode::setTextWithLabel>();
  t.method<"void setLabelText(string,string)", &CSNode::setLabelText>();
  t.method<"void setLabelTextWithLabel(string,string)", &CSNode::setLabelTextWithLabel>();
  t.method<"Cocos2d.Node root()", &CSNode::root>();
  t.method<"Cocos2d.Node findNode(string)", &CSNode::findNode>();
  t.method<"bool isExistNode(string)", &CSNode::isExistNode>();
  t.method<"Cocos2d.Node parent()", &CSNode::parent>();
  t.method<"C2dw.CSNode addNodeCtrl(string,string)", &CSNode::addNodeCtrl>();
  // nodeCtrl is registered twice, once for mutable handles and once returning a const handle from
  // a const one, both with the same member pointer expression.
  t.method<"C2dw.CSNode nodeCtrl(int)", &CSNode::nodeCtrl>();
  t.method<"const C2dw.CSNode nodeCtrl(int)const", &CSNode::nodeCtrl>();
  // setVisibility and, further down, setNodeAliasMode each have a bool-only form and a form that
  // takes a string first; overload<> picks the member for each declaration.
  t.method<"void setVisibility(string,bool)", overload<void(Str, bool)>(&CSNode::setVisibility)>();
  t.method<"void setVisibility(bool)", overload<void(bool)>(&CSNode::setVisibility)>();
  t.method<"bool isVisible()const", &CSNode::isVisible>();
  t.method<"void setOpacity(float)", &CSNode::setOpacity>();
  // Both startBlink forms take three script arguments and differ only in whether the first is a
  // float or a Cocos2d.Vec3 reference, so the exact member must be named.
  t.method<"void startBlink(float,float,float)", overload<void(float, float, float)>(&CSNode::startBlink)>();
  t.method<"void startBlink(const ref Cocos2d.Vec3,float,float)",
           overload<void(const Vec3&, float, float)>(&CSNode::startBlink)>();
  t.method<"void stopBlink()", &CSNode::stopBlink>();
  t.method<"bool isBlink()const", &CSNode::isBlink>();
  t.method<"void setNodeAliasMode(bool)", overload<void(bool)>(&CSNode::setNodeAliasMode)>();
  t.method<"void setNodeAliasMode(string,bool)", overload<void(Str, bool)>(&CSNode::setNodeAliasMode)>();
  // New and Delete are registered as functions rather than methods, so scripts call them with no
  // receiver; Delete takes the handle as its only argument.
  t.function<"C2dw.CSNode New()", &CSNode::New>();
  t.function<"void Delete(C2dw.CSNode)", &CSNode::Delete>();
}

}  // namespace bind::c2dw
