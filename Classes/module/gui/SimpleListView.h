#pragma once

#include "math/Vec2.h"
#include "module/gui/WidgetRef.h"
#include "ui/UIListView.h"

namespace module::gui {

// A list view of a layout driven by scripts: touch switches for the list and its items, jumps and scrolls
// that centre an item, and the list's state. Bound, it lets touches through to listeners behind and
// coasts shorter and livelier than the engine's default (inertia 0.95, velocity 0.7, time divisor 70).
// Unbound (no list of that name), queries answer false, 0, -1 or (0, 0) and commands do nothing.
class SimpleListView {
public:
  static SimpleListView* New() { return new SimpleListView(); }
  static void Delete(SimpleListView* list) { delete list; }

  void init(const cocos2d::Node* root, const char* name);
  void update() {}

  void setAllTouchEnable(bool enable);
  void setTouchEnable(bool enable);
  bool isTouchEnable() const;
  // Shows or hides the list's parent.
  void setVisibility(bool visible);
  void jumpToItem(int index);
  void scrollToItem(int index);
  void scrollToItem(int index, float seconds);
  void setScrollBarEnabled(bool enable);
  void setCenterMagneticEnabled(bool enable);
  // The item nearest the view's centre; -1 when empty.
  int getCurrentItemIndex() const;
  int getItemNum() const;
  void removeItem(int index);
  bool isPressed() const;
  cocos2d::Vec2 getInnerContainerPosition() const;
  // The inner position that centres the item; the current position for a missing item.
  cocos2d::Vec2 getItemDestination(int index);

  cocos2d::ui::ListView* list() const { return list_.get(); }

private:
  WidgetRef<cocos2d::ui::ListView> list_;
};

}  // namespace module::gui
