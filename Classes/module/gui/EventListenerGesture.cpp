/*
 * Implements the one-finger gesture listener. init routes cocos touch callbacks to private
 * handlers. A touch that begins schedules a repeating hold check, and the state then moves from
 * tracking to either swiped or held, never both. A release callback fires only if the touch is
 * still tracking when the finger lifts. Ending or cancelling a touch stops the check and resets
 * the state for the next touch. A static, replaceable clock supplies the time for the hold test,
 * and all listeners share it.
 */
#include "module/gui/EventListenerGesture.h"

#include <chrono>
#include <cmath>
#include <new>

#include "base/CCDirector.h"
#include "base/CCScheduler.h"
#include "base/CCTouch.h"

namespace module::gui {

namespace {

// Used together with the listener as scheduler target, so each listener's hold check can be found
// and stopped on its own.
const char* const kHoldKey = "EventListenerGesture::checkHold";
constexpr float kHoldInterval = 0.1f;

std::int64_t steadyMicroseconds() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Shared by every listener; setClock changes the time source for all of them at once.
EventListenerGesture::Clock s_clock = &steadyMicroseconds;

}  // namespace

// Passing null restores the steady clock.
void EventListenerGesture::setClock(Clock clock) { s_clock = clock ? clock : &steadyMicroseconds; }

std::int64_t EventListenerGesture::now() { return s_clock(); }

EventListenerGesture* EventListenerGesture::create() {
  auto* listener = new (std::nothrow) EventListenerGesture();
  // If init fails, the object is deleted and null is returned; deleting a null pointer from a
  // failed allocation does nothing.
  if (listener && listener->init()) {
    listener->autorelease();
    return listener;
  }
  delete listener;
  return nullptr;
}

EventListenerGesture::~EventListenerGesture() { stopHoldCheck(); }

bool EventListenerGesture::init() {
  if (!EventListenerTouchOneByOne::init()) return false;
  // The lambdas capture this, so the callbacks act on this listener's own state.
  onTouchBegan = [this](cocos2d::Touch* touch, cocos2d::Event*) { return touchBegan(touch); };
  onTouchCancelled = [this](cocos2d::Touch*, cocos2d::Event*) { touchCancelled(); };
  onTouchMoved = [this](cocos2d::Touch* touch, cocos2d::Event*) { touchMoved(touch); };
  onTouchEnded = [this](cocos2d::Touch* touch, cocos2d::Event*) { touchEnded(touch); };
  return true;
}

// Returns true only after init has installed the touch-began handler.
bool EventListenerGesture::checkAvailable() { return static_cast<bool>(onTouchBegan); }

// Copies the user callbacks and thresholds but not the current touch state; the copy comes from
// create, so it is autoreleased.
EventListenerGesture* EventListenerGesture::clone() {
  EventListenerGesture* copy = create();
  if (!copy) return nullptr;
  copy->onRelease = onRelease;
  copy->onHoldBegan = onHoldBegan;
  copy->onHoldEnded = onHoldEnded;
  copy->onSwipe = onSwipe;
  copy->holdTime = holdTime;
  copy->swipeDistance = swipeDistance;
  return copy;
}

bool EventListenerGesture::touchBegan(cocos2d::Touch* touch) {
  // While one finger is being tracked, any further touch is refused.
  if (isTouching_) return false;
  isTouching_ = true;
  touchBeganTime_ = now();
  beganPoint_ = touch->getLocation();
  currentPoint_ = beganPoint_;
  // Runs every 0.1 s with no first delay, not paused, until stopHoldCheck removes it by key.
  cocos2d::Director::getInstance()->getScheduler()->schedule([this](float dt) { checkHold(dt); }, this,
                                                             kHoldInterval, CC_REPEAT_FOREVER, 0.0f, false,
                                                             kHoldKey);
  return true;
}

void EventListenerGesture::touchMoved(cocos2d::Touch* touch) {
  // Once a swipe or hold has been recognised, further moves are ignored, so a swipe is reported at
  // most once per touch.
  if (state_ != kTracking) return;
  currentPoint_ = touch->getLocation();
  const float dx = currentPoint_.x - beganPoint_.x;
  const float dy = currentPoint_.y - beganPoint_.y;
  SwipeDirection direction{};
  bool found = false;
  // The larger axis decides the direction and a tie counts as horizontal. Example: dx 120 and dy
  // -150 is vertical, and 150 > 100 gives Down.
  if (std::fabs(dx) >= std::fabs(dy)) {
    if (std::fabs(dx) > swipeDistance) {
      direction = dx >= 0.0f ? SwipeDirection::Right : SwipeDirection::Left;
      found = true;
    }
  } else if (std::fabs(dy) > swipeDistance) {
    direction = dy >= 0.0f ? SwipeDirection::Up : SwipeDirection::Down;
    found = true;
  }
  if (!found) return;
  state_ = kSwiped;
  if (onSwipe) onSwipe(direction);
}

void EventListenerGesture::checkHold(float) {
  // The check stops itself once a swipe or hold has ended tracking.
  if (state_ != kTracking) {
    stopHoldCheck();
    return;
  }
  // Example: a touch that began at 1,000,000 µs and is checked at 1,600,000 µs gives 0.6 s, which
  // is over 0.5, so it becomes held. The state change makes the hold fire only once.
  const float elapsed = static_cast<float>(now() - touchBeganTime_) / 1000000.0f;
  if (elapsed > holdTime) {
    state_ = kHeld;
    if (onHoldBegan) onHoldBegan(currentPoint_);
  }
}

void EventListenerGesture::touchEnded(cocos2d::Touch* touch) {
  // Passes the touch delta, which is the last step of movement, and not the distance from where
  // the finger came down.
  if (state_ == kTracking && onRelease) onRelease(touch->getDelta());
  if (state_ == kHeld && onHoldEnded) onHoldEnded(touch->getLocation());
  stopHoldCheck();
  // Resets tracking so the next touch starts fresh; the same happens for a cancelled touch.
  state_ = kTracking;
  isTouching_ = false;
}

void EventListenerGesture::touchCancelled() {
  stopHoldCheck();
  state_ = kTracking;
  isTouching_ = false;
}

void EventListenerGesture::stopHoldCheck() {
  cocos2d::Director::getInstance()->getScheduler()->unschedule(kHoldKey, this);
}

}  // namespace module::gui
