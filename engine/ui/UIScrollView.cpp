/*
 * Implements a scrollable Layout whose content lives in an inner container, added as a protected
 * child; every addChild, removeChild and child lookup is redirected to that container. Touches
 * flow press, move, release: a press stops any auto-scroll and clears the velocity samples, moves
 * drag the container through scrollChildren and record up to five samples, and a release starts a
 * bounce-back or, failing that, an inertia scroll. Jumps and timed scrolls both end in
 * moveInnerContainer. Timed scrolls set the _autoScroll fields, which update advances each frame
 * once onEnter has scheduled it. Positions are checked against the view's own rectangle by
 * getHowMuchOutOfBoundary, whose result also feeds the scroll bars.
 */
#include "ui/UIScrollView.h"

#include <cfloat>
#include <cmath>
#include <new>

#include "base/CCDirector.h"
#include "base/CCTouch.h"
#include "base/ccUtils.h"
#include "platform/CCDevice.h"
#include "platform/CCGLView.h"
#include "ui/UIScrollViewBar.h"

namespace cocos2d::ui {
namespace {

// The container sits below the scroll bars, which use z 2, so the bars draw over the content.
constexpr int kInnerContainerZ = 1;
constexpr int kScrollBarZ = 2;
// Only the latest samples count toward the release velocity, so the early part of a long drag has
// no effect on it.
constexpr std::size_t kGatheredTouchesForMoveSpeed = 5;
// Once braking, time advances 20 times faster and the distance still to go is scaled by this
// factor.
constexpr float kOutOfBoundaryBrakingFactor = 0.05f;
constexpr float kBounceBackDuration = 1.0f;
// About 0.044 inch; at 160 DPI and a view scale of 1 this is 7 pixels.
constexpr float kChildFocusCancelOffsetInInch = 7.0f / 160;

bool isZero(const Vec2& v) { return std::fabs(v.x) <= FLT_EPSILON && std::fabs(v.y) <= FLT_EPSILON; }

}  // namespace

ScrollView* ScrollView::create() {
  auto* view = new (std::nothrow) ScrollView();
  if (view && view->init()) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

bool ScrollView::init() {
  // The bar settings are stored before initScrollBar runs, because it copies them into each bar it
  // creates.
  _scrollBarWidth = ScrollViewBar::kDefaultWidth;
  _scrollBarColor = ScrollViewBar::kDefaultColor;
  _scrollBarOpacity = ScrollViewBar::kDefaultOpacity;
  _scrollBarAutoHideTime = ScrollViewBar::kDefaultAutoHideTime;
  // The container is created and added before Layout::init; until then onSizeChanged returns early
  // because the container is still null.
  _innerContainer = Layout::create();
  if (!_innerContainer) return false;
  _innerContainer->setCascadeColorEnabled(true);
  _innerContainer->setCascadeOpacityEnabled(true);
  addProtectedChild(_innerContainer, kInnerContainerZ, 1);
  if (!Layout::init()) return false;
  setTouchEnabled(true);
  setPropagateTouchEvents(false);
  setClippingEnabled(true);
  initScrollBar();
  return true;
}

void ScrollView::onEnter() {
  Layout::onEnter();
  // Without this scheduled update, processAutoScrolling never runs, and timed scrolls, inertia and
  // bounce-backs never move.
  scheduleUpdate();
}

void ScrollView::update(float dt) {
  if (_autoScrolling) processAutoScrolling(dt);
}

// ---- geometry

void ScrollView::updateBoundaries() {
  // The boundaries are in the view's own space, the rectangle from (0,0) to its content size.
  _topBoundary = _contentSize.height;
  _rightBoundary = _contentSize.width;
  _leftBoundary = 0;
  _bottomBoundary = 0;
}

void ScrollView::onSizeChanged() {
  Layout::onSizeChanged();
  if (!_innerContainer) return;
  updateBoundaries();
  const Size inner = _innerContainer->getContentSize();
  // The container is never smaller than the view, and it is pinned to the top: a view 100 tall
  // with a container 300 tall puts the container at y = -200.
  _innerContainer->setContentSize(
      Size(std::max(inner.width, _contentSize.width), std::max(inner.height, _contentSize.height)));
  _innerContainer->setPosition(Vec2(0, _contentSize.height - _innerContainer->getContentSize().height));
  updateScrollBar(getHowMuchOutOfBoundary());
}

void ScrollView::setInnerContainerSize(const Size& size) {
  _innerContainer->setContentSize(
      Size(std::max(size.width, _contentSize.width), std::max(size.height, _contentSize.height)));
  // Back to the left and top edges unless the container is there already.
  Vec2 position = _innerContainer->getPosition();
  const Vec2 anchor = _innerContainer->getAnchorPoint();
  const Size inner = _innerContainer->getContentSize();
  // With anchor (0,0) the left edge is already at 0; with a container 300 tall in a view 100 tall,
  // y becomes 100 - 300 = -200, which brings its top edge to the view's top.
  if (_innerContainer->getLeftBoundary() != 0) position.x = anchor.x * inner.width;
  if (_innerContainer->getTopBoundary() != _contentSize.height)
    position.y = _contentSize.height - (1.0f - anchor.y) * inner.height;
  setInnerContainerPosition(position);
  updateScrollBar(getHowMuchOutOfBoundary());
}

const Size& ScrollView::getInnerContainerSize() const { return _innerContainer->getContentSize(); }

void ScrollView::setInnerContainerPosition(const Vec2& position) {
  // Setting a position equal to the current one is skipped.
  if (position == _innerContainer->getPosition()) return;
  _innerContainer->setPosition(position);
}

const Vec2& ScrollView::getInnerContainerPosition() const { return _innerContainer->getPosition(); }

// Returns the correction that would bring the container, moved by addition, back inside the view.
// A left edge at 20 in a view starting at 0 gives x = -20; a top edge 30 below the top gives y =
// +30. The left and top sides are tested first.
Vec2 ScrollView::getHowMuchOutOfBoundary(const Vec2& addition) const {
  Vec2 amount;
  if (_innerContainer->getLeftBoundary() + addition.x > _leftBoundary)
    amount.x = _leftBoundary - (_innerContainer->getLeftBoundary() + addition.x);
  else if (_innerContainer->getRightBoundary() + addition.x < _rightBoundary)
    amount.x = _rightBoundary - (_innerContainer->getRightBoundary() + addition.x);
  if (_innerContainer->getTopBoundary() + addition.y < _topBoundary)
    amount.y = _topBoundary - (_innerContainer->getTopBoundary() + addition.y);
  else if (_innerContainer->getBottomBoundary() + addition.y > _bottomBoundary)
    amount.y = _bottomBoundary - (_innerContainer->getBottomBoundary() + addition.y);
  return amount;
}

bool ScrollView::isOutOfBoundary() const { return !isZero(getHowMuchOutOfBoundary()); }

Vec2 ScrollView::flattenVectorByDirection(const Vec2& vector) const {
  Vec2 result = vector;
  // NONE clears both axes, so nothing moves; BOTH keeps both.
  if (_direction != Direction::HORIZONTAL && _direction != Direction::BOTH) result.x = 0;
  if (_direction != Direction::VERTICAL && _direction != Direction::BOTH) result.y = 0;
  return result;
}

void ScrollView::moveInnerContainer(const Vec2& deltaMove, bool canStartBounceBack) {
  setInnerContainerPosition(getInnerContainerPosition() + flattenVectorByDirection(deltaMove));
  updateScrollBar(getHowMuchOutOfBoundary());
  // Drags pass false here, so a bounce-back waits until the release.
  if (_bounceEnabled && canStartBounceBack) startBounceBackIfNeeded();
}

void ScrollView::setDirection(Direction direction) {
  _direction = direction;
  // The bars are rebuilt only when enabled, so the new direction gets a bar for each axis it
  // scrolls.
  if (_scrollBarEnabled) {
    removeScrollBar();
    initScrollBar();
  }
}

// ---- jumps and scrolls

void ScrollView::jumpToDestination(const Vec2& destination) {
  // Stopping first keeps update from carrying on a previous scroll after the jump; true allows a
  // bounce-back when bounce is enabled.
  stopAutoScroll();
  moveInnerContainer(destination - getInnerContainerPosition(), true);
}

void ScrollView::jumpToTop() {
  // The layout runs first so that the container size read below is current.
  doLayout();
  jumpToDestination(Vec2(getInnerContainerPosition().x, _contentSize.height - getInnerContainerSize().height));
}

void ScrollView::jumpToBottom() {
  doLayout();
  jumpToDestination(Vec2(getInnerContainerPosition().x, 0));
}

void ScrollView::jumpToLeft() {
  doLayout();
  jumpToDestination(Vec2(0, getInnerContainerPosition().y));
}

void ScrollView::jumpToRight() {
  doLayout();
  jumpToDestination(Vec2(_contentSize.width - getInnerContainerSize().width, getInnerContainerPosition().y));
}

void ScrollView::jumpToPercentVertical(float percent) {
  doLayout();
  // minY is the lowest y, where the top is shown; for a view 100 tall and a container 300 tall, 0%
  // gives -200, 50% gives -100 and 100% gives 0.
  const float minY = _contentSize.height - getInnerContainerSize().height;
  jumpToDestination(Vec2(getInnerContainerPosition().x, minY - percent * minY / 100.0f));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
  doLayout();
  // width is how far the container can move left: with a container 400 wide in a view 100 wide,
  // 50% puts x at -150.
  const float width = getInnerContainerSize().width - _contentSize.width;
  jumpToDestination(Vec2(-(percent * width / 100.0f), getInnerContainerPosition().y));
}

void ScrollView::scrollToTop(float timeInSec, bool attenuated) {
  startAutoScrollToDestination(
      Vec2(getInnerContainerPosition().x, _contentSize.height - getInnerContainerSize().height), timeInSec,
      attenuated);
}

void ScrollView::scrollToBottom(float timeInSec, bool attenuated) {
  startAutoScrollToDestination(Vec2(getInnerContainerPosition().x, 0), timeInSec, attenuated);
}

void ScrollView::scrollToLeft(float timeInSec, bool attenuated) {
  startAutoScrollToDestination(Vec2(0, getInnerContainerPosition().y), timeInSec, attenuated);
}

void ScrollView::scrollToRight(float timeInSec, bool attenuated) {
  startAutoScrollToDestination(
      Vec2(_contentSize.width - getInnerContainerSize().width, getInnerContainerPosition().y), timeInSec,
      attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float timeInSec, bool attenuated) {
  const float minY = _contentSize.height - getInnerContainerSize().height;
  startAutoScrollToDestination(Vec2(getInnerContainerPosition().x, minY - percent * minY / 100.0f), timeInSec,
                               attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float timeInSec, bool attenuated) {
  const float width = getInnerContainerSize().width - _contentSize.width;
  startAutoScrollToDestination(Vec2(-(percent * width / 100.0f), getInnerContainerPosition().y), timeInSec,
                               attenuated);
}

// ---- auto-scroll

void ScrollView::startAutoScrollToDestination(const Vec2& destination, float timeInSec, bool attenuated) {
  startAutoScroll(destination - getInnerContainerPosition(), timeInSec, attenuated);
}

void ScrollView::startAutoScroll(const Vec2& deltaMove, float timeInSec, bool attenuated) {
  // The stored delta is already limited to the axes the view scrolls.
  const Vec2 adjustedDeltaMove = flattenVectorByDirection(deltaMove);
  _autoScrolling = true;
  _autoScrollTargetDelta = adjustedDeltaMove;
  _autoScrollAttenuate = attenuated;
  _autoScrollStartPosition = getInnerContainerPosition();
  _autoScrollTotalTime = timeInSec;
  _autoScrollAccumulatedTime = 0;
  _autoScrollBraking = false;
  _autoScrollBrakingStartPosition = Vec2::ZERO;
  // Already out of bounds and heading further out on the same side: brake from the start.
  const Vec2 current = getHowMuchOutOfBoundary();
  if (!isZero(current)) {
    _autoScrollCurrentlyOutOfBoundary = true;
    const Vec2 after = getHowMuchOutOfBoundary(adjustedDeltaMove);
    if (current.x * after.x > 0 || current.y * after.y > 0) _autoScrollBraking = true;
  }
}

void ScrollView::stopAutoScroll() {
  _autoScrolling = false;
  _autoScrollAttenuate = true;
  _autoScrollTotalTime = 0;
  _autoScrollAccumulatedTime = 0;
}

void ScrollView::startAttenuatingAutoScroll(const Vec2& deltaMove, const Vec2& initialVelocity) {
  startAutoScroll(deltaMove, calculateAutoScrollTimeByInitialSpeed(initialVelocity.getLength()), true);
}

// The duration over which a quintic ease-out starting at that speed comes to rest.
float ScrollView::calculateAutoScrollTimeByInitialSpeed(float initialSpeed) const {
  // The duration grows as the fourth root of the speed: a speed 16 times the divisor gives 2
  // seconds.
  return std::sqrt(std::sqrt(initialSpeed / float(_autoScrollTimeDivisor)));
}

// A subclass can return a larger tolerance so that eased scrolls end sooner.
float ScrollView::getAutoScrollStopEpsilon() const { return FLT_EPSILON; }

bool ScrollView::startBounceBackIfNeeded() {
  if (!_bounceEnabled) return false;
  const Vec2 bounceBackAmount = getHowMuchOutOfBoundary();
  if (isZero(bounceBackAmount)) return false;
  // The correction itself is the delta, eased over one second.
  startAutoScroll(bounceBackAmount, kBounceBackDuration, true);
  return true;
}

bool ScrollView::isNecessaryAutoScrollBrake() {
  // Braking latches until the next startAutoScroll clears it.
  if (_autoScrollBraking) return true;
  if (isOutOfBoundary()) {
    // Crossing out of bounds during a scroll records where braking begins; a scroll that started
    // out of bounds and heads back in is not braked.
    if (!_autoScrollCurrentlyOutOfBoundary) {
      _autoScrollCurrentlyOutOfBoundary = true;
      _autoScrollBraking = true;
      _autoScrollBrakingStartPosition = getInnerContainerPosition();
      return true;
    }
  } else {
    _autoScrollCurrentlyOutOfBoundary = false;
  }
  return false;
}

void ScrollView::processAutoScrolling(float dt) {
  const float brakingFactor = isNecessaryAutoScrollBrake() ? kOutOfBoundaryBrakingFactor : 1.0f;
  // With the factor 0.05, each frame counts 20 times its length, so the remaining ease finishes
  // quickly.
  _autoScrollAccumulatedTime += dt * (1 / brakingFactor);
  // A zero total time goes straight to the end.
  float percentage = _autoScrollTotalTime > 0 ? std::min(1.0f, _autoScrollAccumulatedTime / _autoScrollTotalTime) : 1.0f;
  if (_autoScrollAttenuate) {
    const float p = percentage - 1;
    // Quintic ease-out: halfway through the time, p is -0.5 and the fraction is 0.96875.
    percentage = p * p * p * p * p + 1;
  }
  // The eased fraction creeps toward 1, so the stop tolerance decides when the scroll ends.
  bool reachedEnd = std::fabs(percentage - 1) <= getAutoScrollStopEpsilon();
  if (reachedEnd) percentage = 1;  // close enough: the end exactly
  Vec2 newPosition = _autoScrollStartPosition + _autoScrollTargetDelta * percentage;
  if (_bounceEnabled) {
    // Without braking the factor is 1 and the position is unchanged; while braking, only 5% of the
    // motion past the braking point is applied.
    newPosition = _autoScrollBrakingStartPosition + (newPosition - _autoScrollBrakingStartPosition) * brakingFactor;
  } else {
    // Without bounce the container stops at the edge, and that ends the scroll.
    const Vec2 outOfBoundary = getHowMuchOutOfBoundary(newPosition - getInnerContainerPosition());
    if (!isZero(outOfBoundary)) {
      newPosition += outOfBoundary;
      reachedEnd = true;
    }
  }
  // This is cleared before the move, so a bounce-back started by the final step is not cancelled
  // here.
  if (reachedEnd) _autoScrolling = false;
  moveInnerContainer(newPosition - getInnerContainerPosition(), reachedEnd);
}

// ---- dragging

float ScrollView::convertDistanceFromPointToInch(const Vec2& distance) {
  float scaleX = 1, scaleY = 1;
  // GLView scale turns points into screen pixels, and DPI turns pixels into inches.
  if (const GLView* view = Director::getInstance()->getOpenGLView()) {
    scaleX = view->getScaleX();
    scaleY = view->getScaleY();
  }
  const float dpi = float(Device::getDPI());
  return std::hypot(distance.x * scaleX / dpi, distance.y * scaleY / dpi);
}

bool ScrollView::calculateCurrAndPrevTouchPoints(Touch* touch, Vec2* current, Vec2* previous) const {
  const Rect bounds(Vec2::ZERO, _contentSize);
  *current = convertToNodeSpace(touch->getLocation());
  *previous = convertToNodeSpace(touch->getPreviousLocation());
  // A move whose current or previous point lies outside the view is ignored by both callers.
  return bounds.containsPoint(*current) && bounds.containsPoint(*previous);
}

void ScrollView::gatherTouchMove(const Vec2& delta) {
  // The oldest sample is dropped to keep at most five.
  while (_touchMoveDisplacements.size() >= kGatheredTouchesForMoveSpeed) {
    _touchMoveDisplacements.pop_front();
    _touchMoveTimeDeltas.pop_front();
  }
  _touchMoveDisplacements.push_back(flattenVectorByDirection(delta));
  const long long timestamp = utils::getTimeInMilliseconds();
  // The first sample after a press is timed from the press, whose timestamp handlePressLogic
  // records.
  _touchMoveTimeDeltas.push_back(float(timestamp - _touchMovePreviousTimestamp) / 1000.0f);
  _touchMovePreviousTimestamp = timestamp;
}

Vec2 ScrollView::calculateTouchMoveVelocity() const {
  float totalTime = 0;
  for (const float timeDelta : _touchMoveTimeDeltas) totalTime += timeDelta;
  // No time, or samples spanning the threshold or more, such as a slow drag, gives no velocity and
  // so no inertia.
  if (totalTime == 0 || totalTime >= _touchTotalTimeThreshold) return Vec2::ZERO;
  Vec2 totalMovement;
  for (const Vec2& displacement : _touchMoveDisplacements) totalMovement += displacement;
  // Five moves of 10 points over 0.05 s sum to 50 points, which is 1000 points per second before
  // the ratio.
  return totalMovement / totalTime * _touchMoveVelocityRatio;
}

void ScrollView::startInertiaScroll(const Vec2& touchMoveVelocity) {
  // The distance travelled is the velocity times the movement ratio; the duration comes from the
  // speed.
  startAttenuatingAutoScroll(touchMoveVelocity * _inertiaMovementRatio, touchMoveVelocity);
}

bool ScrollView::scrollChildren(const Vec2& deltaMove) {
  Vec2 realMove = flattenVectorByDirection(deltaMove);
  if (_bounceEnabled) {
    // Pulled beyond the edge, the content follows the finger at half speed.
    const Vec2 outOfBoundary = getHowMuchOutOfBoundary();
    if (outOfBoundary.x != 0) realMove.x *= 0.5f;
    if (outOfBoundary.y != 0) realMove.y *= 0.5f;
  } else {
    // Without bounce the move is cut so that the container stops exactly at the edge.
    realMove += getHowMuchOutOfBoundary(realMove);
  }
  // false keeps a bounce-back from starting while the finger is down.
  moveInnerContainer(realMove, false);
  return true;
}

void ScrollView::handlePressLogic(Touch* /*touch*/) {
  stopAutoScroll();
  _bePressed = true;
  // The press time is the base for the first velocity sample, and the old samples are cleared so
  // that an earlier drag does not count.
  _touchMovePreviousTimestamp = utils::getTimeInMilliseconds();
  _touchMoveDisplacements.clear();
  _touchMoveTimeDeltas.clear();
  if (_verticalScrollBar) _verticalScrollBar->onTouchBegan();
  if (_horizontalScrollBar) _horizontalScrollBar->onTouchBegan();
}

void ScrollView::handleMoveLogic(Touch* touch) {
  Vec2 current, previous;
  if (!calculateCurrAndPrevTouchPoints(touch, &current, &previous)) return;
  const Vec2 delta = current - previous;
  scrollChildren(delta);
  gatherTouchMove(delta);
}

void ScrollView::handleReleaseLogic(Touch* touch) {
  Vec2 current, previous;
  // The release point adds a last sample when it and the previous point lie inside the view.
  if (calculateCurrAndPrevTouchPoints(touch, &current, &previous)) gatherTouchMove(current - previous);
  _bePressed = false;
  // A bounce-back takes priority; inertia starts only when the view is within bounds.
  const bool bounceBackStarted = startBounceBackIfNeeded();
  if (!bounceBackStarted && _inertiaScrollEnabled) {
    const Vec2 velocity = calculateTouchMoveVelocity();
    if (velocity != Vec2::ZERO) startInertiaScroll(velocity);
  }
  if (_verticalScrollBar) _verticalScrollBar->onTouchEnded();
  if (_horizontalScrollBar) _horizontalScrollBar->onTouchEnded();
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
  const bool pass = Layout::onTouchBegan(touch, event);
  // The press logic runs only when the touch hit the view itself; an intercepted touch was already
  // pressed through interceptTouchEvent.
  if (!_isInterceptTouch && _hitted) handlePressLogic(touch);
  return pass;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
  Layout::onTouchMoved(touch, event);
  if (!_isInterceptTouch) handleMoveLogic(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
  Layout::onTouchEnded(touch, event);
  if (!_isInterceptTouch) handleReleaseLogic(touch);
  // The flag is cleared so that the next touch is handled directly again.
  _isInterceptTouch = false;
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
  Layout::onTouchCancelled(touch, event);
  if (!_isInterceptTouch) handleReleaseLogic(touch);
  _isInterceptTouch = false;
}

// A touch claimed by a widget inside: pressing stops the scroll at once; moving scrolls only once the
// finger has left the widget's began point by the cancel distance along the scroll axis.
void ScrollView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
  // With touch disabled, the event goes to Layout's handling unchanged.
  if (!_touchEnabled) {
    Layout::interceptTouchEvent(event, sender, touch);
    return;
  }
  if (_direction == Direction::NONE) return;
  const Vec2 touchPoint = touch->getLocation();
  switch (event) {
    case TouchEventType::BEGAN:
      // Marks the touch as intercepted so this view's own onTouch handlers skip the press, move
      // and release logic for it.
      _isInterceptTouch = true;
      _touchBeganPosition = touchPoint;
      handlePressLogic(touch);
      break;
    case TouchEventType::MOVED: {
      _touchMovePosition = touchPoint;
      // The distance is measured from where the child's touch began, along the scroll axis only;
      // BOTH uses the full distance.
      const Vec2 offset = sender->getTouchBeganPosition() - touchPoint;
      float offsetInInch = 0;
      switch (_direction) {
        case Direction::HORIZONTAL:
          offsetInInch = convertDistanceFromPointToInch(Vec2(std::fabs(offset.x), 0));
          break;
        case Direction::VERTICAL:
          offsetInInch = convertDistanceFromPointToInch(Vec2(0, std::fabs(offset.y)));
          break;
        case Direction::BOTH:
          offsetInInch = convertDistanceFromPointToInch(offset);
          break;
        case Direction::NONE:
          break;
      }
      if (offsetInInch > kChildFocusCancelOffsetInInch) {
        // Past the threshold, the child loses its highlight and the view scrolls.
        sender->setHighlighted(false);
        handleMoveLogic(touch);
      }
      break;
    }
    case TouchEventType::CANCELED:
    case TouchEventType::ENDED:
      _touchEndPosition = touchPoint;
      handleReleaseLogic(touch);
      // When the sender does not swallow touches, the flag stays set, so this view's onTouchEnded
      // skips a second release and then clears it.
      if (sender->isSwallowTouches()) _isInterceptTouch = false;
      break;
  }
}

// ---- children go to the inner container

void ScrollView::addChild(Node* child) {
  // A null child is ignored; the child keeps its own z-order and name.
  if (child) ScrollView::addChild(child, child->getLocalZOrder(), child->getName());
}

void ScrollView::addChild(Node* child, int localZOrder) {
  if (child) ScrollView::addChild(child, localZOrder, child->getName());
}

// Children with a tag or a name go to the inner container, never to the view itself.
void ScrollView::addChild(Node* child, int localZOrder, int tag) { _innerContainer->addChild(child, localZOrder, tag); }

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
  _innerContainer->addChild(child, localZOrder, name);
}

// Removes the content's children with cleanup; the container and the bars remain.
void ScrollView::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { _innerContainer->removeAllChildrenWithCleanup(cleanup); }

void ScrollView::removeChild(Node* child, bool cleanup) { _innerContainer->removeChild(child, cleanup); }

// Lookups see only the content, not the container or the bars.
Vector<Node*>& ScrollView::getChildren() { return _innerContainer->getChildren(); }

const Vector<Node*>& ScrollView::getChildren() const { return _innerContainer->getChildren(); }

std::ptrdiff_t ScrollView::getChildrenCount() const { return _innerContainer->getChildrenCount(); }

Node* ScrollView::getChildByTag(int tag) const { return _innerContainer->getChildByTag(tag); }

Node* ScrollView::getChildByName(const std::string& name) const { return _innerContainer->getChildByName(name); }

// ---- scroll bars

void ScrollView::initScrollBar() {
  const auto makeBar = [this](Direction direction) {
    ScrollViewBar* bar = ScrollViewBar::create(this, direction);
    bar->setWidth(_scrollBarWidth);
    bar->setColor(_scrollBarColor);
    bar->setOpacity(_scrollBarOpacity);
    bar->setAutoHideTime(_scrollBarAutoHideTime);
    bar->setAutoHideEnabled(_scrollBarAutoHide);
    addProtectedChild(bar, kScrollBarZ);
    return bar;
  };
  // A vertical bar is made for VERTICAL or BOTH and a horizontal one for HORIZONTAL or BOTH; a bar
  // that already exists is kept.
  if (_direction != Direction::HORIZONTAL && _direction != Direction::NONE && !_verticalScrollBar)
    _verticalScrollBar = makeBar(Direction::VERTICAL);
  if (_direction != Direction::VERTICAL && _direction != Direction::NONE && !_horizontalScrollBar)
    _horizontalScrollBar = makeBar(Direction::HORIZONTAL);
  // The new bars start from the current out-of-bounds state.
  updateScrollBar(getHowMuchOutOfBoundary());
}

void ScrollView::removeScrollBar() {
  if (_verticalScrollBar) removeProtectedChild(_verticalScrollBar);
  if (_horizontalScrollBar) removeProtectedChild(_horizontalScrollBar);
  // The pointers are cleared so that initScrollBar creates fresh bars.
  _verticalScrollBar = nullptr;
  _horizontalScrollBar = nullptr;
}

void ScrollView::updateScrollBar(const Vec2& outOfBoundary) {
  if (_verticalScrollBar) _verticalScrollBar->onScrolled(outOfBoundary);
  if (_horizontalScrollBar) _horizontalScrollBar->onScrolled(outOfBoundary);
}

void ScrollView::setScrollBarEnabled(bool enabled) {
  // Enabling twice creates no second set of bars.
  if (_scrollBarEnabled == enabled) return;
  if (_scrollBarEnabled) removeScrollBar();
  _scrollBarEnabled = enabled;
  if (_scrollBarEnabled) initScrollBar();
}

void ScrollView::setScrollBarWidth(float width) {
  // The stored value also reaches bars created later through initScrollBar.
  _scrollBarWidth = width;
  if (_verticalScrollBar) _verticalScrollBar->setWidth(width);
  if (_horizontalScrollBar) _horizontalScrollBar->setWidth(width);
}

float ScrollView::getScrollBarWidth() const { return _scrollBarWidth; }

void ScrollView::setScrollBarColor(const Color3B& color) {
  _scrollBarColor = color;
  if (_verticalScrollBar) _verticalScrollBar->setColor(color);
  if (_horizontalScrollBar) _horizontalScrollBar->setColor(color);
}

const Color3B& ScrollView::getScrollBarColor() const { return _scrollBarColor; }

void ScrollView::setScrollBarOpacity(GLubyte opacity) {
  _scrollBarOpacity = opacity;
  if (_verticalScrollBar) _verticalScrollBar->setOpacity(opacity);
  if (_horizontalScrollBar) _horizontalScrollBar->setOpacity(opacity);
}

GLubyte ScrollView::getScrollBarOpacity() const { return _scrollBarOpacity; }

void ScrollView::setScrollBarAutoHideEnabled(bool enabled) {
  _scrollBarAutoHide = enabled;
  if (_verticalScrollBar) _verticalScrollBar->setAutoHideEnabled(enabled);
  if (_horizontalScrollBar) _horizontalScrollBar->setAutoHideEnabled(enabled);
}

bool ScrollView::isScrollBarAutoHideEnabled() const { return _scrollBarAutoHide; }

void ScrollView::setScrollBarAutoHideTime(float seconds) {
  _scrollBarAutoHideTime = seconds;
  if (_verticalScrollBar) _verticalScrollBar->setAutoHideTime(seconds);
  if (_horizontalScrollBar) _horizontalScrollBar->setAutoHideTime(seconds);
}

float ScrollView::getScrollBarAutoHideTime() const { return _scrollBarAutoHideTime; }

}  // namespace cocos2d::ui
