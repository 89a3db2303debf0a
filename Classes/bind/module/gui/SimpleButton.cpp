/*
 * Binds the button widget wrapper to scripts as the raw-pointer type "Module.Gui.SimpleButton".
 * Each method line pairs a script declaration string with a native member, and overloaded natives
 * are chosen by exact signature through overload<>. Instances come from the static New and go back
 * through Delete, both registered as functions on the type rather than as instance methods.
 */
#include "module/gui/SimpleButton.h"

#include "bind/Registrar.h"
#include "bind/module/gui/Namespace.h"

namespace bind {

void registerModuleGuiSimpleButton(talavm::VMCore& vm) {
  using ::module::gui::SimpleButton;
  using cocos2d::Node;
  using cocos2d::Vec2;
  RawptrType<"Module.Gui.SimpleButton", SimpleButton> t(vm);
  // The three script init declarations differ only in argument count, and overload<> selects the
  // native whose parameter list matches each one.
  t.method<"void init(const Cocos2d.Node,string,string,bool)",
           overload<void(const Node*, const char*, const char*, bool)>(&SimpleButton::init)>();
  t.method<"void init(const Cocos2d.Node,string,string)",
           overload<void(const Node*, const char*, const char*)>(&SimpleButton::init)>();
  t.method<"void init(const Cocos2d.Node,string)", overload<void(const Node*, const char*)>(&SimpleButton::init)>();
  t.method<"void update()", &SimpleButton::update>();
  // The native setTouchEnable is taken below without overload<>, so it is a single function whose
  // second parameter has a default; a member pointer cannot express the one-argument call, so this
  // lambda makes it and the default applies.
  t.method<"void setTouchEnable(bool)", [](SimpleButton* button, bool enable) { button->setTouchEnable(enable); }>();
  t.method<"void setTouchEnable(bool,bool)", &SimpleButton::setTouchEnable>();
  t.method<"bool isTouchEnable()const", &SimpleButton::isTouchEnable>();
  t.method<"bool isEnable()const", &SimpleButton::isEnable>();
  t.method<"void setEscapeEnable(bool)", &SimpleButton::setEscapeEnable>();
  t.method<"bool isTouched()const", &SimpleButton::isTouched>();
  t.method<"bool isTouchEnd()const", &SimpleButton::isTouchEnd>();
  t.method<"void reset()", &SimpleButton::reset>();
  t.method<"void setVisibility(bool)", &SimpleButton::setVisibility>();
  // Both getWorldPosition overloads are const members, so each overload<> signature must carry the
  // const qualifier to pick the right one.
  t.method<"Cocos2d.Vec2 getWorldPosition()const", overload<Vec2() const>(&SimpleButton::getWorldPosition)>();
  t.method<"Cocos2d.Vec2 getWorldPosition(const ref Cocos2d.Vec2)const",
           overload<Vec2(const Vec2&) const>(&SimpleButton::getWorldPosition)>();
  // The setSe methods take no arguments; a script picks the variant by which method it calls, not
  // by passing a value.
  t.method<"void setSeNone()", &SimpleButton::setSeNone>();
  t.method<"void setSeSelect()", &SimpleButton::setSeSelect>();
  t.method<"void setSeSwitch()", &SimpleButton::setSeSwitch>();
  t.method<"void setSeClose()", &SimpleButton::setSeClose>();
  t.method<"void setSeReturn()", &SimpleButton::setSeReturn>();
  // New and Delete are registered with function<>, so scripts call them on the type rather than on
  // an instance.
  t.function<"Module.Gui.SimpleButton New()", &SimpleButton::New>();
  t.function<"void Delete(Module.Gui.SimpleButton)", &SimpleButton::Delete>();
}

}  // namespace bind
