/*
 * Binds the scroll-view widget wrapper to scripts as "Module.Gui.SimpleScrollView"; unlike the
 * list and page views it has no setAllTouchEnable, and it adds jumpToTop, isStable and the inner
 * container position.
 */
#include "module/gui/SimpleScrollView.h"

#include "bind/Registrar.h"
#include "bind/module/gui/Namespace.h"

namespace bind {

void registerModuleGuiSimpleScrollView(talavm::VMCore& vm) {
  using ::module::gui::SimpleScrollView;
  // Every member maps directly to a native pointer with no adapter, so each script declaration
  // string must match its native's parameter and return types.
  RawptrType<"Module.Gui.SimpleScrollView", SimpleScrollView> t(vm);
  t.method<"void init(const Cocos2d.Node,string)", &SimpleScrollView::init>();
  t.method<"void update()", &SimpleScrollView::update>();
  t.method<"void setTouchEnable(bool)", &SimpleScrollView::setTouchEnable>();
  t.method<"bool isTouchEnable()const", &SimpleScrollView::isTouchEnable>();
  t.method<"void setVisibility(bool)", &SimpleScrollView::setVisibility>();
  t.method<"void jumpToTop()", &SimpleScrollView::jumpToTop>();
  t.method<"bool isPressed()const", &SimpleScrollView::isPressed>();
  t.method<"bool isStable()const", &SimpleScrollView::isStable>();
  t.method<"Cocos2d.Vec2 getInnerContainerPosition()const", &SimpleScrollView::getInnerContainerPosition>();
  t.function<"Module.Gui.SimpleScrollView New()", &SimpleScrollView::New>();
  t.function<"void Delete(Module.Gui.SimpleScrollView)", &SimpleScrollView::Delete>();
}

}  // namespace bind
