/*
 * Binds the text input wrapper to scripts as "Module.Gui.TextField", covering init, per-frame
 * update, touch enabling, placeholder and text colour setup, text access and input-state polling.
 */
#include "module/gui/TextField.h"

#include "bind/Registrar.h"
#include "bind/module/gui/Namespace.h"

namespace bind {

void registerModuleGuiTextField(talavm::VMCore& vm) {
  using ::module::gui::TextField;
  using cocos2d::Node;
  RawptrType<"Module.Gui.TextField", TextField> t(vm);
  // Both init forms share one native name, so overload<> picks each by its parameter list; the
  // script forms differ only in whether the second string is passed.
  t.method<"void init(const Cocos2d.Node,string,string)",
           overload<void(const Node*, const char*, const char*)>(&TextField::init)>();
  t.method<"void init(const Cocos2d.Node,string)", overload<void(const Node*, const char*)>(&TextField::init)>();
  t.method<"void update()", &TextField::update>();
  t.method<"void setTouchEnable(bool)", &TextField::setTouchEnable>();
  t.method<"bool isTouchEnable()const", &TextField::isTouchEnable>();
  // The four trailing ints of setPlaceHolder, like the four of setTextColor, are passed to the
  // native one to one with no conversion in this binding.
  t.method<"void setPlaceHolder(string,int,int,int,int)", &TextField::setPlaceHolder>();
  t.method<"void clearText()", &TextField::clearText>();
  t.method<"void setText(string)", &TextField::setText>();
  t.method<"void setTextColor(int,int,int,int)", &TextField::setTextColor>();
  t.method<"string text()const", &TextField::text>();
  t.method<"bool isImputted()const", &TextField::isImputted>();
  t.method<"bool isInsertText()const", &TextField::isInsertText>();
  t.method<"void reset()", &TextField::reset>();
  t.function<"Module.Gui.TextField New()", &TextField::New>();
  t.function<"void Delete(Module.Gui.TextField)", &TextField::Delete>();
}

}  // namespace bind
