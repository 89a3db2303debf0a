#pragma once

#include <functional>
#include <string>

#include "2d/CCProtectedNode.h"

namespace cocos2d {

class EventListenerTouchOneByOne;
class Event;
class Touch;

namespace ui {

/** The base of the UI widgets: touch handling with a highlight, enabled and bright states, the touch
    event callbacks, and a content size that can follow the widget's renderer.

    Touch: with touch enabled, the widget has its own one-by-one touch listener (swallowing by default). A
    touch that begins inside it (a visible, enabled widget whose widget ancestors are enabled and whose
    ancestors are visible, inside every clipping ancestor) is claimed and highlights the widget; while it
    moves the highlight follows the finger in and out of the widget; it ends as ENDED (and a click) when
    the finger leaves the widget highlighted, else as CANCELED. Each event reaches the touch callback. */
class Widget : public ProtectedNode {
 public:
  enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
  enum class TextureResType { LOCAL = 0, PLIST = 1 };
  enum class BrightStyle { NONE = -1, NORMAL, HIGHLIGHT };

  using ccWidgetTouchCallback = std::function<void(Ref*, TouchEventType)>;
  using ccWidgetClickCallback = std::function<void(Ref*)>;

  static Widget* create();
  bool init() override;

  // ---- states
  /** Enabled widgets take touches; enabling or disabling also sets bright. */
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return _enabled; }
  /** Bright shows the normal or highlighted look; not bright shows the disabled look. */
  void setBright(bool bright);
  bool isBright() const { return _bright; }
  virtual void setHighlighted(bool highlight);
  bool isHighlighted() const { return _highlight; }
  void setBrightStyle(BrightStyle style);

  // ---- touch
  /** Switching on builds a new touch listener that swallows; switching off removes it. */
  virtual void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return _touchEnabled; }
  /** Whether claimed touches are hidden from listeners behind; false while touch is off. */
  void setSwallowTouches(bool swallow);
  bool isSwallowTouches() const;
  /** Whether touch events are offered to the widget ancestors (a scroll view intercepts them). */
  void setPropagateTouchEvents(bool propagate) { _propagateTouchEvents = propagate; }
  bool isPropagateTouchEvents() const { return _propagateTouchEvents; }

  /** Replaces the touch callback: (this widget, phase). */
  void addTouchEventListener(const ccWidgetTouchCallback& callback) { _touchEventCallback = callback; }
  /** Replaces the click callback, called after the touch callback's ENDED. */
  void addClickEventListener(const ccWidgetClickCallback& callback) { _clickEventListener = callback; }

  /** Where the last touch began, last moved and ended, in GL coordinates. */
  const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
  const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
  const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

  /** Whether a point (GL coordinates) lies in the widget's content rectangle. */
  virtual bool hitTest(const Vec2& point) const;
  /** Whether every clipping ancestor contains the point. */
  bool isClippingParentContainsPoint(const Vec2& point) const;

  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);
  /** A touch event of a descendant; the base hands it on to the next widget ancestor. */
  virtual void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch);

  // ---- size
  /** Ignoring, the content size is the renderer's own; otherwise the size last given. */
  virtual void ignoreContentAdaptWithSize(bool ignore);
  bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }
  void setContentSize(const Size& contentSize) override;
  /** The size last asked for through setContentSize. */
  const Size& getCustomSize() const { return _customSize; }
  /** The natural size of what the widget draws. */
  virtual Size getVirtualRendererSize() const { return _contentSize; }
  virtual Node* getVirtualRenderer() { return this; }
  /** The edges of the content rectangle in the parent's space (scale is not counted). */
  float getLeftBoundary() const { return getPosition().x - getAnchorPoint().x * _contentSize.width; }
  float getBottomBoundary() const { return getPosition().y - getAnchorPoint().y * _contentSize.height; }
  float getRightBoundary() const { return getLeftBoundary() + _contentSize.width; }
  float getTopBoundary() const { return getBottomBoundary() + _contentSize.height; }

  // ---- looks and editor data
  void setFlippedX(bool flippedX);
  bool isFlippedX() const { return _flippedX; }
  void setFlippedY(bool flippedY);
  bool isFlippedY() const { return _flippedY; }
  /** Whether the widget clips its children (layouts). */
  virtual bool isClippingEnabled() const { return false; }

  void setActionTag(int tag) { _actionTag = tag; }
  int getActionTag() const { return _actionTag; }
  void setCallbackName(const std::string& name) { _callbackName = name; }
  const std::string& getCallbackName() const { return _callbackName; }
  void setCallbackType(const std::string& type) { _callbackType = type; }
  const std::string& getCallbackType() const { return _callbackType; }

  /** The parent, when it is a widget; null otherwise. */
  Widget* getWidgetParent() const;

 protected:
  Widget() = default;
  ~Widget() override;

  virtual void onSizeChanged() {}
  virtual void onPressStateChangedToNormal() {}
  virtual void onPressStateChangedToPressed() {}
  virtual void onPressStateChangedToDisabled() {}
  virtual void updateFlippedX() {}
  virtual void updateFlippedY() {}

  void pushDownEvent();
  void moveEvent();
  void releaseUpEvent();
  void cancelUpEvent();
  void propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch);

  bool isAncestorsEnabled() const;
  bool isAncestorsVisible() const;

  bool _enabled = true;
  bool _bright = true;
  bool _highlight = false;
  bool _touchEnabled = false;
  bool _propagateTouchEvents = true;
  bool _hitted = false;
  bool _ignoreSize = false;
  bool _flippedX = false;
  bool _flippedY = false;
  BrightStyle _brightStyle = BrightStyle::NONE;
  Size _customSize;
  Vec2 _touchBeganPosition;
  Vec2 _touchMovePosition;
  Vec2 _touchEndPosition;
  EventListenerTouchOneByOne* _touchListener = nullptr;  // retained while touch is on
  ccWidgetTouchCallback _touchEventCallback;
  ccWidgetClickCallback _clickEventListener;
  int _actionTag = 0;
  std::string _callbackName;
  std::string _callbackType;
};

}  // namespace ui
}  // namespace cocos2d
