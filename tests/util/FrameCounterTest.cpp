/*
 * Checks zem::util::FrameCounter, which counts frames toward a total: advance clamps at the total
 * and ignores zero or negative steps, and rateFrame is frame/total with invRateFrame as its
 * complement.
 */
#include <gtest/gtest.h>

#include <climits>

#include "zem/util/FrameCounter.h"

using zem::util::FrameCounter;

TEST(FrameCounter, ZeroTotalHasEndedAtOnce) {
  FrameCounter c(0);
  // A zero total has already ended: the rate is 1, nothing is left, and advances do nothing.
  EXPECT_TRUE(c.isEnd());
  EXPECT_EQ(c.rateFrame(), 1.0f);
  EXPECT_EQ(c.invRateFrame(), 0.0f);
  EXPECT_EQ(c.restFrame(), 0);
  c.advance();
  c.advance(5);
  EXPECT_EQ(c.frame(), 0);
}

TEST(FrameCounter, AdvanceStopsAtTheTotal) {
  FrameCounter c(10);
  c.advance(4);
  EXPECT_EQ(c.frame(), 4);
  EXPECT_EQ(c.restFrame(), 6);
  EXPECT_EQ(c.rateFrame(), 4.0f / 10.0f);
  EXPECT_EQ(c.invRateFrame(), 1.0f - 4.0f / 10.0f);
  c.advance(0);
  c.advance(-3);
  EXPECT_EQ(c.frame(), 4);
  c.advance(100);
  EXPECT_EQ(c.frame(), 10);
  EXPECT_TRUE(c.isEnd());
  c.advanceStrict();
  EXPECT_EQ(c.frame(), 10);
  c.reset();
  EXPECT_EQ(c.frame(), 0);
  EXPECT_EQ(c.totalFrame(), 10);
  c.reset(3);
  c.advance();
  c.advanceStrict();
  EXPECT_EQ(c.frame(), 2);
  c.toEnd();
  EXPECT_TRUE(c.isEnd());
}

TEST(FrameCounter, NegativeTotalNeverEndsByAdvancing) {
  FrameCounter c(-5);
  // Counting up from 0 never meets a negative total until the int wraps; the advance that passes
  // the total then stops on it.
  c.advance(1000);
  EXPECT_FALSE(c.isEnd());
  EXPECT_EQ(c.frame(), 1000);
  c.advance(INT_MAX);  // runs on through the wrap
  EXPECT_EQ(c.frame(), static_cast<int>(1000u + 0x7FFFFFFFu));
  c.advance(INT_MAX);  // up to the total, and stops there
  EXPECT_TRUE(c.isEnd());
  EXPECT_EQ(c.frame(), -5);
  c.reset();
  c.toEnd();
  EXPECT_TRUE(c.isEnd());
  FrameCounter far(INT_MIN);
  EXPECT_EQ(far.restFrame(), INT_MIN);
}
