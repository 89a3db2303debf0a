#pragma once

#include "module/gui/WidgetRef.h"
#include "ui/UIPageView.h"

namespace module::gui {

// A page view of a layout driven by scripts. Switching touch handling (of the pages or of the view) off
// makes the view swallow the touches it claims, and on lets them through again. Unbound (no page view of
// that name), queries answer false, 0 or -1 and commands do nothing.
class SimplePageView {
public:
  static SimplePageView* New() { return new SimplePageView(); }
  static void Delete(SimplePageView* page) { delete page; }

  void init(const cocos2d::Node* root, const char* name);
  void update() {}

  void setAllTouchEnable(bool enable);
  void setTouchEnable(bool enable);
  bool isTouchEnable() const;
  // Shows or hides the page view's parent.
  void setVisibility(bool visible);
  // Centres the page over the view's scroll duration.
  void scrollToPage(int index);
  int getCurrentPageIndex() const;
  int getPageNum() const;
  void removePageAtIndex(int index);

  cocos2d::ui::PageView* page() const { return page_.get(); }

private:
  WidgetRef<cocos2d::ui::PageView> page_;
};

}  // namespace module::gui
