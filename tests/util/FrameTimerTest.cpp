/*
 * Checks util::FrameTimer and util::StepCounter. FrameTimer rounds its frame count up to even and
 * counts two per update, so a one-shot fires on update frames/2 rounded up and is inactive from
 * the next; a looping one keeps firing. run records the updates where onTimeJust held and the
 * first update with the timer inactive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "util/FrameTimer.h"
#include "util/StepCounter.h"

using util::FrameTimer;

namespace {
// The updates (1-based) on which the timer fired, and the first on which it was inactive.
struct Firing {
  std::vector<int> fired;
  int stoppedAt = 0;
};

Firing run(FrameTimer& t, int updates) {
  Firing r;
  for (int u = 1; u <= updates; ++u) {
    t.update();
    if (t.onTimeJust()) r.fired.push_back(u);
    if (!t.isActive() && r.stoppedAt == 0) r.stoppedAt = u;
  }
  return r;
}
}  // namespace

TEST(FrameTimer, PeriodRoundsUpToEvenFrames) {
  struct Case {
    unsigned frames, period;
  } cases[] = {{0, 0}, {1, 2}, {2, 2}, {6, 6}, {7, 8}, {10, 10}, {40, 40},
               {16777217u, 16777216u},                     // frames / 2 is taken in float
               {0xFFFFFFFFu, 0xFFFFFFFFu}};               // 2^32 saturates
  for (const auto& c : cases) {
    FrameTimer t;
    t.start(c.frames, false);
    // 7 rounds to 8 and 1 rounds to 2, while 0 stays 0.
    EXPECT_EQ(t.getStartTime(), c.period) << c.frames;
    EXPECT_EQ(t.getPastTime(), 0u);
    EXPECT_TRUE(t.isActive());
  }
  FrameTimer neg;
  neg.startInt(-1, false);
  // A negative start gives the same period as 0xFFFFFFFF.
  EXPECT_EQ(neg.getStartTime(), 0xFFFFFFFFu);
}

TEST(FrameTimer, OneShotFiresOnceThenStopsOnTheNextUpdate) {
  struct Case {
    unsigned frames;
    int firesOn;
  } cases[] = {{10, 5}, {7, 4}, {1, 1}, {6, 3}, {40, 20}};
  for (const auto& c : cases) {
    FrameTimer t;
    t.start(c.frames, false);
    Firing r = run(t, c.firesOn + 3);
    EXPECT_EQ(r.fired, std::vector<int>{c.firesOn}) << c.frames;
    EXPECT_EQ(r.stoppedAt, c.firesOn + 1) << c.frames;
    EXPECT_TRUE(t.onTime());
    EXPECT_EQ(t.getRestTime(), 0u);
  }
}

TEST(FrameTimer, LoopingTimerFiresEveryHalfPeriod) {
  FrameTimer t;
  t.start(7, true);
  Firing r = run(t, 12);
  // Period 8 at two per update takes four updates a cycle, so it fires on 4, 8 and 12 and never
  // stops.
  EXPECT_EQ(r.fired, (std::vector<int>{4, 8, 12}));
  EXPECT_EQ(r.stoppedAt, 0);
}

TEST(FrameTimer, ZeroFrames) {
  FrameTimer once;
  once.start(0, false);
  EXPECT_TRUE(once.onTime());
  Firing r = run(once, 3);
  EXPECT_TRUE(r.fired.empty());
  // Period 0 is on time before any update, never reports just firing, and its first update stops
  // it.
  EXPECT_EQ(r.stoppedAt, 1);

  FrameTimer looping;
  looping.start(0, true);
  r = run(looping, 4);
  EXPECT_TRUE(r.fired.empty());
  // The looping zero-period timer still counts two per update, so 4 updates give 8.
  EXPECT_EQ(looping.getPastTime(), 8u);
  EXPECT_EQ(looping.getRestTime(), 0u - 8u);  // uint32 difference
}

TEST(FrameTimer, NormalizedFrame) {
  FrameTimer t;
  t.start(10, false);
  run(t, 2);
  // Two updates of a period-10 timer make the past time 4.
  EXPECT_EQ(t.getNormalizedFrame(), 4.0f / 10.0f);
  FrameTimer zero;
  // Unstarted, the result is 0/0, which is NaN; started at period 0, one update makes it 2/0,
  // which is infinity.
  EXPECT_TRUE(std::isnan(zero.getNormalizedFrame()));
  zero.start(0, true);
  zero.update();
  EXPECT_EQ(zero.getNormalizedFrame(), INFINITY);
}

TEST(FrameTimer, StopResumeAndClear) {
  FrameTimer t;
  t.start(10, false);
  run(t, 2);
  t.stop();
  run(t, 3);
  EXPECT_EQ(t.getPastTime(), 4u);
  t.resume();
  Firing r = run(t, 3);
  // Stopped updates don't count, so the past time stays 4; after resuming it reaches 6, 8 and 10,
  // firing on the third update.
  EXPECT_EQ(r.fired, std::vector<int>{3});
  t.clear();
  EXPECT_FALSE(t.isActive());
  EXPECT_EQ(t.getStartTime(), 0u);
  EXPECT_TRUE(t.onTime());
  // Resumed at period 0 the timer is on time at once, so its first update stops it.
  t.resume();
  EXPECT_TRUE(t.isActive());
  t.update();
  EXPECT_FALSE(t.isActive());
  EXPECT_FALSE(t.onTimeJust());
  EXPECT_EQ(t.getPastTime(), 0u);
}

TEST(StepCounter, CountSaturatesInsteadOfWrapping) {
  util::StepCounter c;
  c.step();
  EXPECT_EQ(c.count(), 0u);  // not running
  c.setStep(0x7FFFFFFF);
  c.start(true);
  c.step();
  c.step();
  // Two steps of 0x7FFFFFFF make 0xFFFFFFFE; the third saturates at the unsigned maximum.
  EXPECT_EQ(c.count(), 0xFFFFFFFEu);
  c.step();
  EXPECT_EQ(c.count(), 0xFFFFFFFFu);
  c.setStep(-1);
  c.step();  // held at the top once it has reached it
  EXPECT_EQ(c.count(), 0xFFFFFFFFu);
  c.reset();
  c.setStep(3);
  c.step();
  c.setStep(-5);
  c.step();
  // A step of 3 followed by -5 stops at 0 instead of wrapping.
  EXPECT_EQ(c.count(), 0u);
}
