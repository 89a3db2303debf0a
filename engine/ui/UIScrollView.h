#pragma once

#include <deque>

#include "ui/UILayout.h"

namespace cocos2d {
namespace ui {

class ScrollViewBar;

/** A clipping view over a larger inner container that the finger drags along the view's direction.

    The inner container is a Layout (anchor (0, 0)) at least as large as the view; children added to the
    view go into it. A drag moves it (halved while out of bounds with bounce on, kept in bounds without);
    a release bounces it back over a second when it is out of bounds, else lets it coast (inertia) with the
    speed of the last moves. Scrolls that run by themselves (bounce, inertia, scrollTo...) advance in
    update(). A touch that a widget inside claims reaches the view through interceptTouchEvent: once the
    finger has moved 7/160 inch from where it began (along the scroll axis) the view scrolls and the widget
    loses its highlight, so its release becomes a cancel. */
class ScrollView : public Layout {
 public:
  enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };

  static ScrollView* create();
  bool init() override;

  virtual void setDirection(Direction direction);
  Direction getDirection() const { return _direction; }

  Layout* getInnerContainer() const { return _innerContainer; }
  /** Grown to at least the view's size; the container goes back to the top left unless it is there. */
  void setInnerContainerSize(const Size& size);
  const Size& getInnerContainerSize() const;
  void setInnerContainerPosition(const Vec2& position);
  const Vec2& getInnerContainerPosition() const;

  // ---- jumps (at once) and scrolls (over time seconds)
  void jumpToTop();
  void jumpToBottom();
  void jumpToLeft();
  void jumpToRight();
  /** percent 0 is the top (left), 100 the bottom (right). */
  void jumpToPercentVertical(float percent);
  void jumpToPercentHorizontal(float percent);
  void scrollToTop(float timeInSec, bool attenuated);
  void scrollToBottom(float timeInSec, bool attenuated);
  void scrollToLeft(float timeInSec, bool attenuated);
  void scrollToRight(float timeInSec, bool attenuated);
  void scrollToPercentVertical(float percent, float timeInSec, bool attenuated);
  void scrollToPercentHorizontal(float percent, float timeInSec, bool attenuated);
  void stopAutoScroll();
  bool isAutoScrolling() const { return _autoScrolling; }

  void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
  bool isBounceEnabled() const { return _bounceEnabled; }
  void setInertiaScrollEnabled(bool enabled) { _inertiaScrollEnabled = enabled; }
  bool isInertiaScrollEnabled() const { return _inertiaScrollEnabled; }

  // ---- scroll bars (one per scrollable axis)
  void setScrollBarEnabled(bool enabled);
  bool isScrollBarEnabled() const { return _scrollBarEnabled; }
  void setScrollBarWidth(float width);
  float getScrollBarWidth() const;
  void setScrollBarColor(const Color3B& color);
  const Color3B& getScrollBarColor() const;
  void setScrollBarOpacity(GLubyte opacity);
  GLubyte getScrollBarOpacity() const;
  void setScrollBarAutoHideEnabled(bool enabled);
  bool isScrollBarAutoHideEnabled() const;
  void setScrollBarAutoHideTime(float seconds);
  float getScrollBarAutoHideTime() const;
  /** The bars, null while their axis does not scroll or the bars are off. */
  ScrollViewBar* getVerticalScrollBar() const { return _verticalScrollBar; }
  ScrollViewBar* getHorizontalScrollBar() const { return _horizontalScrollBar; }

  // ---- the program's inertia tuning (defaults give the engine's own inertia)
  void setInertiaMovementRatio(float ratio) { _inertiaMovementRatio = ratio; }
  float getInertiaMovementRatio() const { return _inertiaMovementRatio; }
  void setTouchMoveVelocityRatio(float ratio) { _touchMoveVelocityRatio = ratio; }
  float getTouchMoveVelocityRatio() const { return _touchMoveVelocityRatio; }
  /** A divisor of 0 or less is ignored: the duration would divide by it. */
  void setAutoScrollTimeDivisor(int divisor) {
    if (divisor > 0) _autoScrollTimeDivisor = divisor;
  }
  int getAutoScrollTimeDivisor() const { return _autoScrollTimeDivisor; }
  /** Whether a touch on the view (or one it took over from a widget inside) is down. */
  bool isPressed() const { return _bePressed; }
  /** Whether a distance in points is longer than 7/160 inch on this screen. */
  static bool isDragDistance(const Vec2& distance);

  // ---- children go to the inner container
  void addChild(Node* child) override;
  void addChild(Node* child, int localZOrder) override;
  void addChild(Node* child, int localZOrder, int tag) override;
  void addChild(Node* child, int localZOrder, const std::string& name) override;
  void removeAllChildren() override;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  void removeChild(Node* child, bool cleanup = true) override;
  Vector<Node*>& getChildren() override;
  const Vector<Node*>& getChildren() const override;
  std::ptrdiff_t getChildrenCount() const override;
  Node* getChildByTag(int tag) const override;
  Node* getChildByName(const std::string& name) const override;

  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;
  void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;

  void onEnter() override;
  void update(float dt) override;

 protected:
  ScrollView() = default;

  void onSizeChanged() override;
  /** Lays out the content before a jump; lists arrange their items here. */
  virtual void doLayout() {}

  virtual void handlePressLogic(Touch* touch);
  virtual void handleMoveLogic(Touch* touch);
  virtual void handleReleaseLogic(Touch* touch);

  /** How far the container (moved by addition) lies outside the view, as the move that brings it back. */
  virtual Vec2 getHowMuchOutOfBoundary(const Vec2& addition = Vec2::ZERO) const;
  virtual void moveInnerContainer(const Vec2& deltaMove, bool canStartBounceBack);
  Vec2 flattenVectorByDirection(const Vec2& vector) const;
  /** A distance in points as inches on the screen: through the view's scale and the device's DPI. */
  static float convertDistanceFromPointToInch(const Vec2& distance);
  /** The release speed (points per second) of the gathered moves; zero without moves or when slow. */
  Vec2 calculateTouchMoveVelocity() const;

  void startAutoScroll(const Vec2& deltaMove, float timeInSec, bool attenuated);
  void startAutoScrollToDestination(const Vec2& destination, float timeInSec, bool attenuated);
  virtual void startAttenuatingAutoScroll(const Vec2& deltaMove, const Vec2& initialVelocity);
  float calculateAutoScrollTimeByInitialSpeed(float initialSpeed) const;
  virtual float getAutoScrollStopEpsilon() const;
  bool startBounceBackIfNeeded();
  void jumpToDestination(const Vec2& destination);

  Layout* _innerContainer = nullptr;  // protected child
  Direction _direction = Direction::VERTICAL;
  float _topBoundary = 0;
  float _bottomBoundary = 0;
  float _leftBoundary = 0;
  float _rightBoundary = 0;
  bool _bePressed = false;
  bool _isInterceptTouch = false;
  bool _bounceEnabled = false;
  bool _inertiaScrollEnabled = true;
  bool _autoScrolling = false;

 private:
  void updateBoundaries();
  void updateScrollBar(const Vec2& outOfBoundary);
  void initScrollBar();
  void removeScrollBar();
  bool calculateCurrAndPrevTouchPoints(Touch* touch, Vec2* current, Vec2* previous) const;
  bool scrollChildren(const Vec2& deltaMove);
  void gatherTouchMove(const Vec2& delta);
  void startInertiaScroll(const Vec2& touchMoveVelocity);
  bool isOutOfBoundary() const;
  bool isNecessaryAutoScrollBrake();
  void processAutoScrolling(float dt);

  // Moves gathered during a drag: the last few displacements and the seconds between them.
  std::deque<Vec2> _touchMoveDisplacements;
  std::deque<float> _touchMoveTimeDeltas;
  long long _touchMovePreviousTimestamp = 0;
  float _touchTotalTimeThreshold = 0.5f;

  bool _autoScrollAttenuate = true;
  Vec2 _autoScrollStartPosition;
  Vec2 _autoScrollTargetDelta;
  float _autoScrollTotalTime = 0;
  float _autoScrollAccumulatedTime = 0;
  bool _autoScrollCurrentlyOutOfBoundary = false;
  bool _autoScrollBraking = false;
  Vec2 _autoScrollBrakingStartPosition;

  bool _scrollBarEnabled = true;
  ScrollViewBar* _verticalScrollBar = nullptr;    // protected child
  ScrollViewBar* _horizontalScrollBar = nullptr;  // protected child
  // Bar settings kept while the bars are off or rebuilt.
  float _scrollBarWidth;
  Color3B _scrollBarColor;
  GLubyte _scrollBarOpacity;
  bool _scrollBarAutoHide = true;
  float _scrollBarAutoHideTime;

  float _inertiaMovementRatio = 0.7f;
  float _touchMoveVelocityRatio = 1.0f;
  int _autoScrollTimeDivisor = 5;
};

}  // namespace ui
}  // namespace cocos2d
