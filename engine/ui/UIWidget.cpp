/*
 * Implements the widget base. The enabled, bright and highlight states are turned into the
 * press-state hooks through setBrightStyle. A per-widget touch listener runs onTouchBegan, Moved,
 * Ended and Cancelled, which move the highlight, offer the touch to widget ancestors and call the
 * touch and click callbacks. setContentSize stores the size asked for, but gives the node the
 * renderer's size while content adaptation is ignored, then lets subclasses lay out in
 * onSizeChanged. Subclasses fill in these hooks and getVirtualRendererSize.
 */
#include "ui/UIWidget.h"

#include <new>

#include "base/CCEventDispatcher.h"
#include "base/CCEventListenerTouch.h"
#include "base/CCTouch.h"

namespace cocos2d::ui {

Widget* Widget::create() {
  auto* widget = new (std::nothrow) Widget();
  if (widget && widget->init()) {
    widget->autorelease();
    return widget;
  }
  delete widget;
  return nullptr;
}

Widget::~Widget() {
  if (_touchListener) {
    // The listener's handlers capture this, so the listener must leave the dispatcher before the
    // widget is gone.
    _eventDispatcher->removeEventListener(_touchListener);
    CC_SAFE_RELEASE_NULL(_touchListener);
  }
}

bool Widget::init() {
  // Starts in the NORMAL style, which calls onPressStateChangedToNormal.
  setBright(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  // _ignoreSize starts false, so this switch takes effect and sizes the widget to its renderer;
  // the text widgets create their label before calling init for this reason.
  ignoreContentAdaptWithSize(true);
  return true;
}

// ---- states

void Widget::setEnabled(bool enabled) {
  _enabled = enabled;
  setBright(enabled);
}

void Widget::setBright(bool bright) {
  _bright = bright;
  if (_bright) {
    // Clearing the style first makes setBrightStyle re-apply NORMAL even when it was already
    // NORMAL, for example when returning from disabled.
    _brightStyle = BrightStyle::NONE;
    setBrightStyle(BrightStyle::NORMAL);
  } else {
    onPressStateChangedToDisabled();
  }
}

void Widget::setHighlighted(bool highlight) {
  if (highlight == _highlight) return;
  _highlight = highlight;
  // While not bright, the disabled look wins over any highlight.
  if (_bright)
    setBrightStyle(_highlight ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL);
  else
    onPressStateChangedToDisabled();
}

void Widget::setBrightStyle(BrightStyle style) {
  if (_brightStyle == style) return;
  _brightStyle = style;
  if (style == BrightStyle::NORMAL)
    onPressStateChangedToNormal();
  else if (style == BrightStyle::HIGHLIGHT)
    onPressStateChangedToPressed();
}

// ---- touch

void Widget::setTouchEnabled(bool enabled) {
  // Repeating the current value does nothing, so enabling twice never adds a second listener.
  if (enabled == _touchEnabled) return;
  _touchEnabled = enabled;
  if (_touchEnabled) {
    _touchListener = EventListenerTouchOneByOne::create();
    // Retained while touch is on, and released when touch is switched off or the widget is
    // destroyed.
    _touchListener->retain();
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    _touchListener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    _touchListener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    _touchListener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    // Scene-graph priority orders this listener by the widget's place in the scene graph.
    _eventDispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
  } else {
    _eventDispatcher->removeEventListener(_touchListener);
    CC_SAFE_RELEASE_NULL(_touchListener);
  }
}

void Widget::setSwallowTouches(bool swallow) {
  if (_touchListener) _touchListener->setSwallowTouches(swallow);
}

bool Widget::isSwallowTouches() const { return _touchListener && _touchListener->isSwallowTouches(); }

bool Widget::hitTest(const Vec2& point) const {
  // Converts the point into node space and tests the rectangle from the origin to the content
  // size, for example 0..100 by 0..40 for a 100x40 widget, whatever the anchor.
  return Rect(Vec2::ZERO, _contentSize).containsPoint(convertToNodeSpace(point));
}

bool Widget::isClippingParentContainsPoint(const Vec2& point) const {
  for (const Node* parent = getParent(); parent; parent = parent->getParent()) {
    const auto* widget = dynamic_cast<const Widget*>(parent);
    // Only the nearest clipping widget ancestor is tested here; the recursion from it covers the
    // clipping ancestors above it, and non-widget nodes are skipped.
    if (widget && widget->isClippingEnabled())
      return widget->hitTest(point) && widget->isClippingParentContainsPoint(point);
  }
  return true;
}

bool Widget::isAncestorsEnabled() const {
  for (const Node* parent = getParent(); parent; parent = parent->getParent()) {
    const auto* widget = dynamic_cast<const Widget*>(parent);
    if (widget && !widget->isEnabled()) return false;
  }
  return true;
}

bool Widget::isAncestorsVisible() const {
  for (const Node* parent = getParent(); parent; parent = parent->getParent())
    if (!parent->isVisible()) return false;
  return true;
}

Widget* Widget::getWidgetParent() const { return dynamic_cast<Widget*>(const_cast<Widget*>(this)->getParent()); }

bool Widget::onTouchBegan(Touch* touch, Event* /*event*/) {
  _hitted = false;
  if (isVisible() && isEnabled() && isAncestorsEnabled() && isAncestorsVisible()) {
    _touchBeganPosition = touch->getLocation();
    // _hitted stays false for a widget that is hidden or disabled, or that has a disabled or
    // hidden ancestor, so such a widget never claims the touch.
    _hitted = hitTest(_touchBeganPosition) && isClippingParentContainsPoint(_touchBeganPosition);
  }
  // Returning false leaves the touch unclaimed, so no callback runs and the widget is not
  // highlighted.
  if (!_hitted) return false;
  setHighlighted(true);
  if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::BEGAN, this, touch);
  pushDownEvent();
  return true;
}

void Widget::onTouchMoved(Touch* touch, Event* /*event*/) {
  _touchMovePosition = touch->getLocation();
  // A finger that leaves the widget drops the highlight and one that comes back restores it;
  // setHighlighted acts only on a change.
  setHighlighted(hitTest(_touchMovePosition));
  if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::MOVED, this, touch);
  moveEvent();
}

void Widget::onTouchEnded(Touch* touch, Event* /*event*/) {
  _touchEndPosition = touch->getLocation();
  if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::ENDED, this, touch);
  // Read before setHighlighted(false) clears it, because it decides between a click and a cancel.
  const bool highlight = _highlight;
  setHighlighted(false);
  if (highlight)
    releaseUpEvent();
  else
    cancelUpEvent();
}

void Widget::onTouchCancelled(Touch* /*touch*/, Event* /*event*/) {
  setHighlighted(false);
  cancelUpEvent();
}

void Widget::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
  // The base only hands the event upward, so it reaches each widget ancestor in turn until one
  // overrides this.
  if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(event, sender, touch);
}

void Widget::propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
  // Starts at the parent, so the sender is not offered its own event.
  if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(event, sender, touch);
}

// The callbacks may drop the last other reference to the widget.
void Widget::pushDownEvent() {
  retain();
  if (_touchEventCallback) _touchEventCallback(this, TouchEventType::BEGAN);
  release();
}

void Widget::moveEvent() {
  retain();
  if (_touchEventCallback) _touchEventCallback(this, TouchEventType::MOVED);
  release();
}

void Widget::releaseUpEvent() {
  retain();
  if (_touchEventCallback) _touchEventCallback(this, TouchEventType::ENDED);
  if (_clickEventListener) _clickEventListener(this);
  release();
}

void Widget::cancelUpEvent() {
  retain();
  if (_touchEventCallback) _touchEventCallback(this, TouchEventType::CANCELED);
  release();
}

// ---- size

void Widget::ignoreContentAdaptWithSize(bool ignore) {
  // An unchanged value does nothing. Otherwise the size switches to the renderer's, or back to the
  // last custom size.
  if (_ignoreSize == ignore) return;
  _ignoreSize = ignore;
  setContentSize(_ignoreSize ? getVirtualRendererSize() : _customSize);
}

void Widget::setContentSize(const Size& contentSize) {
  // The requested size is kept even while ignoring, so switching ignoring off later restores it.
  _customSize = contentSize;
  ProtectedNode::setContentSize(_ignoreSize ? getVirtualRendererSize() : contentSize);
  // Runs after every size request, even one that leaves the size unchanged.
  onSizeChanged();
}

// ---- looks

void Widget::setFlippedX(bool flippedX) {
  _flippedX = flippedX;
  updateFlippedX();
}

void Widget::setFlippedY(bool flippedY) {
  _flippedY = flippedY;
  updateFlippedY();
}

}  // namespace cocos2d::ui
