/*
 * Binds the list-view widget wrapper to scripts as "Module.Gui.SimpleListView", exposing its
 * touch, visibility, item navigation and item query members. Script declarations marked const bind
 * to const natives, and creation and release go through the static New and Delete functions.
 */
#include "module/gui/SimpleListView.h"

#include "bind/Registrar.h"
#include "bind/module/gui/Namespace.h"

namespace bind {

void registerModuleGuiSimpleListView(talavm::VMCore& vm) {
  using ::module::gui::SimpleListView;
  RawptrType<"Module.Gui.SimpleListView", SimpleListView> t(vm);
  t.method<"void init(const Cocos2d.Node,string)", &SimpleListView::init>();
  t.method<"void update()", &SimpleListView::update>();
  // setAllTouchEnable and setTouchEnable are separate natives; neither is aliased to the other
  // here, so a script must call the one it means.
  t.method<"void setAllTouchEnable(bool)", &SimpleListView::setAllTouchEnable>();
  t.method<"void setTouchEnable(bool)", &SimpleListView::setTouchEnable>();
  t.method<"bool isTouchEnable()const", &SimpleListView::isTouchEnable>();
  t.method<"void setVisibility(bool)", &SimpleListView::setVisibility>();
  t.method<"void jumpToItem(int)", &SimpleListView::jumpToItem>();
  // scrollToItem is overloaded natively, so each script form names its exact parameter list; the
  // int-only form binds its own native overload, not a defaulted call.
  t.method<"void scrollToItem(int)", overload<void(int)>(&SimpleListView::scrollToItem)>();
  t.method<"void scrollToItem(int,float)", overload<void(int, float)>(&SimpleListView::scrollToItem)>();
  t.method<"void setScrollBarEnabled(bool)", &SimpleListView::setScrollBarEnabled>();
  t.method<"void setCenterMagneticEnabled(bool)", &SimpleListView::setCenterMagneticEnabled>();
  t.method<"int getCurrentItemIndex()const", &SimpleListView::getCurrentItemIndex>();
  t.method<"int getItemNum()const", &SimpleListView::getItemNum>();
  t.method<"void removeItem(int)", &SimpleListView::removeItem>();
  t.method<"bool isPressed()const", &SimpleListView::isPressed>();
  t.method<"Cocos2d.Vec2 getInnerContainerPosition()const", &SimpleListView::getInnerContainerPosition>();
  t.method<"Cocos2d.Vec2 getItemDestination(int)", &SimpleListView::getItemDestination>();
  t.function<"Module.Gui.SimpleListView New()", &SimpleListView::New>();
  t.function<"void Delete(Module.Gui.SimpleListView)", &SimpleListView::Delete>();
}

}  // namespace bind
