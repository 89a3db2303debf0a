#pragma once

#include "2d/CCProtectedNode.h"
#include "ui/UIScrollView.h"

namespace cocos2d {

class Sprite;

namespace ui {

/** The scroll bar of one axis of a scroll view: a thin bar whose length shows how much of the content is in
    view and whose place shows where. It is drawn in full on every scroll and, with auto-hide on, fades out
    over its auto-hide time once no finger holds the view. The horizontal bar is the vertical one turned by
    90 degrees. */
class ScrollViewBar : public ProtectedNode {
 public:
  static constexpr float kDefaultMargin = 20;
  static constexpr float kDefaultWidth = 4;
  static constexpr float kDefaultAutoHideTime = 0.2f;
  static const Color3B kDefaultColor;
  static constexpr GLubyte kDefaultOpacity = GLubyte(0.4f * 255);

  static ScrollViewBar* create(ScrollView* parent, ScrollView::Direction direction);
  bool init() override;

  void setWidth(float width);
  float getWidth() const { return _width; }
  /** The bar's own opacity (its full strength); the node's opacity follows auto-hide. */
  void setOpacity(GLubyte opacity) override;
  GLubyte getOpacity() const override { return _opacity; }
  void setAutoHideEnabled(bool enabled);
  bool isAutoHideEnabled() const { return _autoHideEnabled; }
  void setAutoHideTime(float seconds) { _autoHideTime = seconds; }
  float getAutoHideTime() const { return _autoHideTime; }
  float getLength() const { return _length; }

  /** The container moved; outOfBoundary is how far it lies outside the view. */
  void onScrolled(const Vec2& outOfBoundary);
  void onTouchBegan();
  void onTouchEnded();

  void onEnter() override;
  void update(float dt) override;

 private:
  ScrollViewBar(ScrollView* parent, ScrollView::Direction direction) : _parent(parent), _direction(direction) {}

  void updateLength(float length);

  ScrollView* _parent;  // the owner; the bar is its protected child
  ScrollView::Direction _direction;
  Sprite* _body = nullptr;  // protected child
  float _width = kDefaultWidth;
  float _length = 0;
  GLubyte _opacity = kDefaultOpacity;
  float _marginFromBoundary = kDefaultMargin;
  float _marginForLength = kDefaultMargin;
  bool _autoHideEnabled = true;
  float _autoHideTime = kDefaultAutoHideTime;
  float _autoHideRemainingTime = 0;
  bool _touching = false;
};

}  // namespace ui
}  // namespace cocos2d
