/*
 * Binds "Social.Handle" to social::Handle by raw pointer. It covers taking a screenshot of the
 * whole screen, one node or two nodes, reading the handle's node, and checking for and starting a
 * Twitter post or a share.
 */
#include "social/Handle.h"

#include "2d/CCNode.h"
#include "bind/Registrar.h"
#include "bind/social/Namespace.h"

namespace bind::social {

void registerHandle(talavm::VMCore& vm) {
  using ::social::Handle;
  using cocos2d::Node;
  RawptrType<"Social.Handle", Handle> t(vm);
  // &Handle::takeScreenShot names three overloads, so overload<> casts it to one exact C++ type
  // per script form. A script Cocos2d.INode arrives as a cocos2d::Node*.
  t.method<"void takeScreenShot()", overload<void()>(&Handle::takeScreenShot)>();
  t.method<"void takeScreenShot(Cocos2d.INode)", overload<void(Node*)>(&Handle::takeScreenShot)>();
  t.method<"void takeScreenShot(Cocos2d.INode,Cocos2d.INode)", overload<void(Node*, Node*)>(&Handle::takeScreenShot)>();
  t.method<"Cocos2d.Node node()", &Handle::node>();
  t.method<"bool isAvailableTwitter()const", &Handle::isAvailableTwitter>();
  t.method<"void postTwitterMessage()", &Handle::postTwitterMessage>();
  t.method<"bool isAvailableShare()const", &Handle::isAvailableShare>();
  t.method<"void requestShare()", &Handle::requestShare>();
  // New and Delete are the class's own static functions, not lambdas as in the sound bindings.
  t.function<"Social.Handle New()", &Handle::New>();
  t.function<"void Delete(Social.Handle)", &Handle::Delete>();
}

}  // namespace bind::social
