#pragma once

#include "math/Vec2.h"
#include "module/gui/WidgetRef.h"
#include "ui/UIScrollView.h"

namespace module::gui {

// A scroll view of a layout driven by scripts. Bound, it lets touches through to listeners behind and its
// scroll bars stay shown. "update", called once a frame, finds the content stable when it moved less than
// 2 points since the previous update (the first compares with (0, 0)). Unbound (no scroll view of that
// name), queries answer false or (0, 0) and commands do nothing.
class SimpleScrollView {
public:
  static SimpleScrollView* New() { return new SimpleScrollView(); }
  static void Delete(SimpleScrollView* view) { delete view; }

  void init(const cocos2d::Node* root, const char* name);
  void update();

  void setTouchEnable(bool enable);
  bool isTouchEnable() const;
  // Shows or hides the view's parent.
  void setVisibility(bool visible);
  void jumpToTop();
  bool isPressed() const;
  bool isStable() const { return stable_; }
  cocos2d::Vec2 getInnerContainerPosition() const;

  cocos2d::ui::ScrollView* view() const { return view_.get(); }

private:
  WidgetRef<cocos2d::ui::ScrollView> view_;
  bool stable_ = false;
  cocos2d::Vec2 lastInnerPosition_;
};

}  // namespace module::gui
