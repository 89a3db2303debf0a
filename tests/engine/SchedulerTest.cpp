/*
 * Tests Scheduler dispatch by driving update(dt) directly on a fresh Scheduler in each test. Every
 * callback appends "name:dt" to a shared Log, and each test compares the whole sequence, so both
 * order and argument are checked. Per-frame updates for Updatable targets run first, ordered by
 * priority. Keyed timers then run per target. Timers spend their first tick arming, catch up with
 * several interval-sized calls when much time has passed, and respect pausing and unscheduling
 * that happen in the middle of a pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/CCScheduler.h"
#include "base/ccMacros.h"

using namespace cocos2d;

namespace {

// Shared log of "name:argument" entries.
struct Log {
  std::vector<std::string> entries;
  void add(const std::string& name, float value) {
    char text[64];
    // %g prints the shortest form of the value: 0.5f gives "0.5", 1 gives "1", and 0.2f
    // (0.200000003 as a double) rounds to "0.2" at six significant digits. That is what lets the
    // expected strings match.
    std::snprintf(text, sizeof(text), "%s:%g", name.c_str(), value);
    entries.emplace_back(text);
  }
};

// Used as a scheduleUpdate target, whose update(dt) logs under its name.
struct Updatable {
  Log* log;
  std::string name;
  void update(float dt) { log->add(name, dt); }
};

class SchedulerTest : public ::testing::Test {
 protected:
  // The Scheduler is reference-counted, so it is released rather than deleted.
  void TearDown() override { scheduler->release(); }

  ccSchedulerFunc record(const std::string& name) {
    return [this, name](float dt) { log.add(name, dt); };
  }

  Scheduler* scheduler = new Scheduler();
  Log log;
  // Only the addresses matter: they serve as distinct timer target keys.
  int targetA = 0, targetB = 0;
};

TEST_F(SchedulerTest, UpdatesRunByPriorityWithSchedulingOrderAmongEquals) {
  Updatable u[] = {{&log, "zero1"}, {&log, "pos5"}, {&log, "neg1"},  {&log, "system"},
                   {&log, "zero2"}, {&log, "neg9"}, {&log, "pos5b"}, {&log, "pos2"}};
  scheduler->scheduleUpdate(&u[0], 0, false);
  scheduler->scheduleUpdate(&u[1], 5, false);
  scheduler->scheduleUpdate(&u[2], -1, false);
  scheduler->scheduleUpdate(&u[3], Scheduler::PRIORITY_SYSTEM, false);
  scheduler->scheduleUpdate(&u[4], 0, false);
  scheduler->scheduleUpdate(&u[5], -9, false);
  scheduler->scheduleUpdate(&u[6], 5, false);
  scheduler->scheduleUpdate(&u[7], 2, false);
  scheduler->update(0.5f);
  // PRIORITY_SYSTEM runs first, then the other priorities in ascending order. Equal priorities
  // keep their scheduling order, as with zero1 before zero2 and pos5 before pos5b.
  EXPECT_EQ(log.entries, (std::vector<std::string>{"system:0.5", "neg9:0.5", "neg1:0.5", "zero1:0.5",
                                                   "zero2:0.5", "pos2:0.5", "pos5:0.5", "pos5b:0.5"}));
}

TEST_F(SchedulerTest, UpdatesAreSkippedWhilePausedOrOnceUnscheduledInThePass) {
  Updatable first{&log, "first"};
  Updatable second{&log, "second"};
  bool firstCall = true;
  scheduler->schedulePerFrame(
      [&](float dt) {
        log.add("first", dt);
        if (!firstCall) return;
        firstCall = false;
        // second is unscheduled before its turn in this pass, so it does not run at update(1).
        scheduler->unscheduleUpdate(&second);
        // Changing the priority inside the pass is refused; the entry stays where it is.
        scheduler->scheduleUpdate(&first, 3, false);
      },
      &first, 0, false);
  scheduler->scheduleUpdate(&second, 0, false);
  scheduler->update(1);
  // Rescheduled as paused at priority -1, so it is skipped at update(2). After the resume it runs
  // before first, because -1 sorts ahead of 0.
  scheduler->scheduleUpdate(&second, -1, true);
  scheduler->update(2);
  scheduler->resumeTarget(&second);
  scheduler->update(3);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"first:1", "first:2", "second:3", "first:3"}));
  EXPECT_FALSE(scheduler->isTargetPaused(&second));
}

TEST_F(SchedulerTest, TimerFirstTickOnlyArmsThenCatchesUpWithTheInterval) {
  scheduler->schedule(record("t"), &targetA, 0.25f, false, "t");
  scheduler->update(10);  // arms; this dt does not count
  EXPECT_TRUE(log.entries.empty());
  scheduler->update(0.2f);
  EXPECT_TRUE(log.entries.empty());
  // 0.2 + 0.6 = 0.8 covers three intervals of 0.25 (0.75), leaving 0.05. Each call receives the
  // interval, not the frame's dt.
  scheduler->update(0.6f);  // 0.8 elapsed: three calls, each with the interval
  EXPECT_EQ(log.entries, (std::vector<std::string>{"t:0.25", "t:0.25", "t:0.25"}));
}

TEST_F(SchedulerTest, ZeroIntervalFiresEveryTickFromTheSecondWithTheFrameTime) {
  scheduler->schedule(record("t"), &targetA, 0, false, "t");
  scheduler->update(0.1f);
  scheduler->update(0.2f);
  scheduler->update(0.3f);
  // The first tick only arms, so the 0.1 is lost. After that, every tick fires with its own dt.
  EXPECT_EQ(log.entries, (std::vector<std::string>{"t:0.2", "t:0.3"}));
}

TEST_F(SchedulerTest, OnceWithDelayFiresOnceWithTheDelayAfterTheArmingTick) {
  // The arguments are interval 0, repeat 0 and delay 0.5. The two 0.3 ticks add up to 0.6, which
  // passes the delay on the second of them. The call receives the delay, and the timer is then
  // removed.
  scheduler->schedule(record("once"), &targetA, 0, 0, 0.5f, false, "once");
  scheduler->update(1.0f);  // arming
  scheduler->update(0.3f);
  EXPECT_TRUE(log.entries.empty());
  scheduler->update(0.3f);
  scheduler->update(5.0f);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"once:0.5"}));
  EXPECT_FALSE(scheduler->isScheduled("once", &targetA));
}

TEST_F(SchedulerTest, RepeatCountsTheCallsAfterTheFirst) {
  // Repeat 2 allows three calls in all. Even 10 seconds of catch-up at interval 1 stops after
  // three.
  scheduler->schedule(record("r"), &targetA, 1.0f, 2, 0, false, "r");
  scheduler->update(0);
  scheduler->update(10);
  EXPECT_EQ(log.entries.size(), 3u);
  EXPECT_FALSE(scheduler->isScheduled("r", &targetA));
}

TEST_F(SchedulerTest, RescheduledKeyOnlyChangesTheInterval) {
  scheduler->schedule(record("first"), &targetA, 1.0f, false, "k");
  // Scheduling the same key again keeps the first callback and only takes the new interval. One
  // second at 0.5 therefore gives two calls of "first".
  scheduler->schedule(record("second"), &targetA, 0.5f, false, "k");
  scheduler->update(0);
  scheduler->update(1.0f);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"first:0.5", "first:0.5"}));
}

TEST_F(SchedulerTest, TimerUnschedulingItselfStopsItsCatchUp) {
  scheduler->schedule(
      [&](float dt) {
        log.add("self", dt);
        scheduler->unschedule("self", &targetA);
      },
      &targetA, 0.1f, false, "self");
  scheduler->schedule(record("next"), &targetA, 0, false, "next");
  scheduler->update(0);
  scheduler->update(1.0f);
  scheduler->update(1.0f);
  // Without the unschedule, 1.0 at interval 0.1 would catch up ten times. Removing itself ends the
  // loop after one call, and "next" still runs in that same pass.
  EXPECT_EQ(log.entries, (std::vector<std::string>{"self:0.1", "next:1", "next:1"}));
}

TEST_F(SchedulerTest, TimersRunAfterUpdatesTargetByTargetInOrderOfFirstTimer) {
  Updatable updatable{&log, "update"};
  scheduler->schedule(record("b1"), &targetB, 0, false, "b1");
  scheduler->schedule(record("a1"), &targetA, 0, false, "a1");
  scheduler->schedule(record("b2"), &targetB, 0, false, "b2");
  scheduler->scheduleUpdate(&updatable, 0, false);
  scheduler->update(0);
  scheduler->update(1);
  // The arming tick logs only the update. After that, updates come before timers. Timers are
  // grouped by target in the order each target got its first timer (B before A), and in scheduling
  // order within a target.
  EXPECT_EQ(log.entries, (std::vector<std::string>{"update:0", "update:1", "b1:1", "b2:1", "a1:1"}));
}

TEST_F(SchedulerTest, PausedTargetsKeepTheirFirstPausedStateAndSkipTimers) {
  scheduler->schedule(record("a"), &targetA, 0, true, "a");
  // The second timer does not resume the target.
  scheduler->schedule(record("a2"), &targetA, 0, false, "a2");  // the target's state stays paused
  scheduler->update(0);
  scheduler->update(1);
  EXPECT_TRUE(log.entries.empty());
  EXPECT_TRUE(scheduler->isTargetPaused(&targetA));
  scheduler->resumeTarget(&targetA);
  scheduler->update(1);  // arming tick
  scheduler->update(2);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"a:2", "a2:2"}));
}

TEST_F(SchedulerTest, UnscheduleAllForTargetInsideItsOwnTimerIsSafe) {
  Updatable updatable{&log, "update"};
  scheduler->scheduleUpdate(&updatable, 0, false);
  scheduler->schedule(
      [&](float dt) {
        log.add("kill", dt);
        // This removes the "other" timer before its turn and drops the update entry, which already
        // ran in this pass. The third tick therefore logs nothing.
        scheduler->unscheduleAllForTarget(&targetA);
        scheduler->unscheduleAllForTarget(&updatable);
      },
      &targetA, 0, false, "kill");
  scheduler->schedule(record("other"), &targetA, 0, false, "other");
  scheduler->update(0);
  scheduler->update(1);
  scheduler->update(1);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"update:0", "update:1", "kill:1"}));
}

TEST_F(SchedulerTest, TimeScaleScalesEveryDelta) {
  Updatable updatable{&log, "u"};
  scheduler->scheduleUpdate(&updatable, 0, false);
  scheduler->setTimeScale(0.5f);
  // The time scale multiplies dt before dispatch: 1 * 0.5.
  scheduler->update(1);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"u:0.5"}));
}

}  // namespace
