/*
 * Binds the page-view widget wrapper to scripts as "Module.Gui.SimplePageView", with the same
 * init, update, touch and visibility members as the list view plus page navigation, counting and
 * removal by index.
 */
#include "module/gui/SimplePageView.h"

#include "bind/Registrar.h"
#include "bind/module/gui/Namespace.h"

namespace bind {

void registerModuleGuiSimplePageView(talavm::VMCore& vm) {
  using ::module::gui::SimplePageView;
  RawptrType<"Module.Gui.SimplePageView", SimplePageView> t(vm);
  t.method<"void init(const Cocos2d.Node,string)", &SimplePageView::init>();
  t.method<"void update()", &SimplePageView::update>();
  t.method<"void setAllTouchEnable(bool)", &SimplePageView::setAllTouchEnable>();
  t.method<"void setTouchEnable(bool)", &SimplePageView::setTouchEnable>();
  t.method<"bool isTouchEnable()const", &SimplePageView::isTouchEnable>();
  t.method<"void setVisibility(bool)", &SimplePageView::setVisibility>();
  t.method<"void scrollToPage(int)", &SimplePageView::scrollToPage>();
  t.method<"int getCurrentPageIndex()const", &SimplePageView::getCurrentPageIndex>();
  t.method<"int getPageNum()const", &SimplePageView::getPageNum>();
  // Pages are addressed by int index, as in scrollToPage and getCurrentPageIndex; this binding
  // passes the index straight through without any range check.
  t.method<"void removePageAtIndex(int)", &SimplePageView::removePageAtIndex>();
  t.function<"Module.Gui.SimplePageView New()", &SimplePageView::New>();
  t.function<"void Delete(Module.Gui.SimplePageView)", &SimplePageView::Delete>();
}

}  // namespace bind
