/*
 * Drives EventListenerGesture through scripted steps, each a touch event or a clock advance, and
 * records which callbacks fire with what arguments. SetUp installs a fake clock that reads s_now
 * and enables the dispatcher. play registers a fresh listener, runs the steps and removes the
 * listener again. A wait advances both the clock and the scheduler frame by frame, so the
 * listener's hold check sees the new time. send keeps one Touch per finger index across steps so
 * that moves and ups refer to the same touch.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/CCDirector.h"
#include "base/CCScheduler.h"
#include "base/CCEventDispatcher.h"
#include "base/CCEventTouch.h"
#include "base/CCTouch.h"
#include "module/gui/EventListenerGesture.h"
#include "support/engine/HeadlessEngine.h"

namespace {

using module::gui::EventListenerGesture;
using Code = cocos2d::EventTouch::EventCode;

// SetUp starts it at 1000000. Each waited frame adds 1000000 / 30 = 33333, so one second of
// waiting adds 999990.
std::int64_t s_now = 0;

// One step of a gesture: a touch event of one finger at a GL point, or the clock moving on (with the
// scheduler running the hold check for a frame).
struct Step {
  // For kWait, x carries the seconds, because wait() fills the first float after the kind.
  enum Kind { kDown, kMove, kUp, kCancel, kWait } kind;
  float x = 0;
  float y = 0;
  int finger = 0;
};
Step down(float x, float y, int finger = 0) { return {Step::kDown, x, y, finger}; }
Step move(float x, float y, int finger = 0) { return {Step::kMove, x, y, finger}; }
Step up(int finger = 0) { return {Step::kUp, 0, 0, finger}; }
Step cancel() { return {Step::kCancel}; }
Step wait(float seconds) { return {Step::kWait, seconds}; }

class SwipeListenerTest : public enginesupport::HeadlessEngineTest {
protected:
  void SetUp() override {
    HeadlessEngineTest::SetUp();
    // Without a view the dispatcher is off.
    director()->getEventDispatcher()->setEnabled(true);
    s_now = 1000000;
    EventListenerGesture::setClock([] { return s_now; });
  }
  void TearDown() override {
    director()->getEventDispatcher()->removeAllEventListeners();
    for (cocos2d::Touch* t : fingers_) t->release();
    EventListenerGesture::setClock(nullptr);
    HeadlessEngineTest::TearDown();
  }

  // Runs the steps against a fresh listener with every callback recording what it got.
  std::vector<std::string> play(const std::vector<Step>& steps, bool withSwipe = true) {
    // Touches from the previous play are released so each case starts with new Touch objects for
    // its fingers.
    for (cocos2d::Touch* t : fingers_) t->release();
    fingers_.clear();
    std::vector<std::string> got;
    listener_ = EventListenerGesture::create();
    // The callbacks capture got by reference. play removes the listener before returning, so none
    // of them can fire once got is gone.
    if (withSwipe) listener_->onSwipe = [&](EventListenerGesture::SwipeDirection d) { got.push_back("swipe " + std::to_string(static_cast<int>(d))); };
    listener_->onHoldBegan = [&](const cocos2d::Vec2&) { got.push_back("hold"); };
    listener_->onHoldEnded = [&](const cocos2d::Vec2&) { got.push_back("hold end"); };
    listener_->onRelease = [&](const cocos2d::Vec2& delta) {
      got.push_back("release " + std::to_string(static_cast<int>(delta.x)) + "," + std::to_string(static_cast<int>(delta.y)));
    };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener_, 1);
    for (const Step& step : steps) {
      if (step.kind == Step::kWait) {
        // Rounded to whole frames at 30 per second: 0.7 s gives 21 frames, 0.5 s gives 15 and 1.0
        // s gives 30.
        const int frames = static_cast<int>(step.x * 30.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
          s_now += 1000000 / 30;
          director()->getScheduler()->update(kFrameTime);
        }
        continue;
      }
      send(step);
    }
    director()->getEventDispatcher()->removeEventListener(listener_);
    return got;
  }

  void send(const Step& step) {
    while (fingers_.size() <= static_cast<std::size_t>(step.finger)) fingers_.push_back(new cocos2d::Touch());
    cocos2d::Touch* touch = fingers_[step.finger];
    const float height = director()->getWinSize().height;
    // Up and cancel steps leave the Touch at its last position. y is flipped from GL-up to the
    // top-left coordinates setTouchInfo takes.
    if (step.kind == Step::kDown || step.kind == Step::kMove) touch->setTouchInfo(step.finger, step.x, height - step.y);
    cocos2d::EventTouch event;
    const Code code = step.kind == Step::kDown   ? Code::BEGAN
                      : step.kind == Step::kMove ? Code::MOVED
                      : step.kind == Step::kUp   ? Code::ENDED
                                                 : Code::CANCELLED;
    event.setEventCode(code);
    event.setTouches({touch});
    director()->getEventDispatcher()->dispatchEvent(&event);
  }

  EventListenerGesture* listener_ = nullptr;
  std::vector<cocos2d::Touch*> fingers_;
};

using Got = std::vector<std::string>;

// The expected strings give the direction codes these cases expect: 1 up, 2 down, 3 left, 4 right.
// A move of exactly 100 gives only a release with its delta, while 100.5 is a swipe. When |dx|
// equals |dy|, for example (-120, 120), the swipe counts as horizontal.
TEST_F(SwipeListenerTest, Gestures) {
  const struct {
    const char* what;
    std::vector<Step> steps;
    Got expected;
  } cases[] = {
      {"exactly 100 is no swipe", {down(0, 0), move(100, 0), up()}, {"release 100,0"}},
      {"100.5 right", {down(0, 0), move(100.5f, 0), up()}, {"swipe 4"}},
      {"left", {down(300, 300), move(150, 290), up()}, {"swipe 3"}},
      {"up", {down(300, 300), move(310, 420), up()}, {"swipe 1"}},
      {"down", {down(300, 300), move(290, 150), up()}, {"swipe 2"}},
      {"|dx| = |dy| is horizontal", {down(300, 300), move(180, 420), up()}, {"swipe 3"}},
      {"the first swipe only", {down(0, 0), move(150, 0), move(0, 0), move(0, 150), up()}, {"swipe 4"}},
      {"hold then swipe", {down(0, 0), wait(0.7f), move(150, 0), up()}, {"hold", "hold end"}},
      {"a tap", {down(10, 10), move(12, 13), up()}, {"release 2,3"}},
      {"no hold at 0.5 s", {down(10, 10), wait(0.5f), up()}, {"release 0,0"}},
      {"a second finger is not claimed",
       {down(0, 0), down(50, 50, 1), move(250, 50, 1), up(1), up()},
       {"release 0,0"}},
      {"cancel calls nothing", {down(0, 0), cancel(), down(0, 0), move(0, -150), up()}, {"swipe 2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(play(c.steps), c.expected);
    // Whichever way a case ended (swipe, release, hold or cancel), the hold check must no longer
    // be scheduled afterwards.
    EXPECT_FALSE(director()->getScheduler()->isScheduled("EventListenerGesture::checkHold", listener_));
  }
}

TEST_F(SwipeListenerTest, WithoutASwipeCallbackASwipeStillEndsTheGesture) {
  // Even with no onSwipe set, the swipe ends tracking, so neither a hold nor a release fires
  // during the second of waiting or at the up.
  EXPECT_EQ(play({down(0, 0), move(150, 0), wait(1.0f), up()}, false), Got{});
}

TEST_F(SwipeListenerTest, TheHoldCheckRunsWhileTracking) {
  // Sent directly without play, so the listener stays registered until TearDown removes all
  // listeners.
  listener_ = EventListenerGesture::create();
  director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener_, 1);
  send(down(0, 0));
  EXPECT_TRUE(director()->getScheduler()->isScheduled("EventListenerGesture::checkHold", listener_));
  send(up());
  EXPECT_FALSE(director()->getScheduler()->isScheduled("EventListenerGesture::checkHold", listener_));
}

}  // namespace
