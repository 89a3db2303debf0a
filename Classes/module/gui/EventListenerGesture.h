#pragma once

#include <cstdint>
#include <functional>

#include "base/CCEventListenerTouch.h"
#include "math/Vec2.h"

namespace module::gui {

// Recognises three gestures of one finger: a swipe (the finger moves more than swipeDistance points
// along its larger axis from where it came down; reported once), a hold (down longer than holdTime
// seconds without a swipe) and a plain release. Claims the touch it tracks but never swallows it, so
// the widgets and the scene's own listener see the same touches.
class EventListenerGesture : public cocos2d::EventListenerTouchOneByOne {
public:
  // GL directions, y up; the values reach the scripts unchanged.
  enum class SwipeDirection : std::int32_t { Up = 1, Down = 2, Left = 3, Right = 4 };

  // Microseconds of a steady clock. The hold test reads it; a fixed-step run replaces it with the frame
  // clock so that a slow machine replaying recorded input sees the same gestures.
  using Clock = std::int64_t (*)();
  static void setClock(Clock clock);
  static std::int64_t now();

  static EventListenerGesture* create();
  ~EventListenerGesture() override;

  bool init();
  bool checkAvailable() override;
  EventListenerGesture* clone() override;

  // The scheduled hold test; the elapsed time comes from the clock, not from the scheduler.
  void checkHold(float elapsed);

  std::function<void(const cocos2d::Vec2&)> onRelease;
  std::function<void(const cocos2d::Vec2&)> onHoldBegan;
  std::function<void(const cocos2d::Vec2&)> onHoldEnded;
  std::function<void(SwipeDirection)> onSwipe;

  float holdTime = 0.5f;
  float swipeDistance = 100.0f;

private:
  enum State : std::int32_t { kTracking = 0, kHeld = 2, kSwiped = 3 };

  bool touchBegan(cocos2d::Touch* touch);
  void touchMoved(cocos2d::Touch* touch);
  void touchEnded(cocos2d::Touch* touch);
  void touchCancelled();
  void stopHoldCheck();

  std::int64_t touchBeganTime_ = 0;
  cocos2d::Vec2 beganPoint_;
  cocos2d::Vec2 currentPoint_;
  std::int32_t state_ = kTracking;
  bool isTouching_ = false;
};

}  // namespace module::gui
