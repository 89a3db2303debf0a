/*
 * Binds util::ScreenShot as "Util.ScreenShot" with five shot forms. These cover the whole screen,
 * a named file, a node, and a given size and position with or without a node. Each script string
 * goes through textOf before reaching the C++ call.
 */
#include "2d/CCNode.h"
#include "bind/Registrar.h"
#include "bind/util/Namespace.h"
#include "util/ScreenShot.h"

namespace bind::util {

void registerScreenShot(talavm::VMCore& vm) {
  using ::util::ScreenShot;
  using cocos2d::Node;
  using cocos2d::Size;
  using cocos2d::Vec2;
  StructType<"Util.ScreenShot", ScreenShot> t(vm);
  // The no-argument shot needs overload<> because shot is overloaded; the cast names the const
  // form.
  t.method<"void shot()", overload<void() const>(&ScreenShot::shot)>();
  // The lambdas take the struct by const reference, so every shot overload they call must be
  // const. Each passes textOf(file), not the raw pointer.
  t.method<"void shot(string)", [](const ScreenShot& s, const char* file) { s.shot(textOf(file)); }>();
  t.method<"void shot(Cocos2d.INode,string)",
           [](const ScreenShot& s, Node* node, const char* file) { s.shot(node, textOf(file)); }>();
  // Size and position arrive as const references to cocos2d types, and the file name comes last in
  // both area forms.
  t.method<"void shot(const ref Cocos2d.Size,const ref Cocos2d.Vec2,string)",
           [](const ScreenShot& s, const Size& size, const Vec2& position, const char* file) {
             s.shot(size, position, textOf(file));
           }>();
  t.method<"void shot(const ref Cocos2d.Size,const ref Cocos2d.Vec2,Cocos2d.INode,string)",
           [](const ScreenShot& s, const Size& size, const Vec2& position, Node* node, const char* file) {
             s.shot(size, position, node, textOf(file));
           }>();
}

}  // namespace bind::util
