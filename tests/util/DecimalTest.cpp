/*
 * Checks util::Decimal, a value held as a whole number of tenths: floats are cut toward zero into
 * tenths, products and quotients add a half and then cut toward zero, and results outside int
 * range saturate. tenfold builds a Decimal straight from its tenths, so each case names the stored
 * value exactly.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "TestBits.h"
#include "util/Decimal.h"

using testutil::bits;
using util::Decimal;

namespace {
Decimal tenfold(int t) {
  Decimal d;
  d.setTenfoldValue(t);
  return d;
}
}  // namespace

TEST(Decimal, FloatsTruncateTowardZero) {
  struct Case {
    float x;
    int tenfold;
  } cases[] = {{1.99f, 19}, {-1.99f, -19}, {0.29f, 2}, {1.25f, 12}, {-0.05f, 0}, {0.3f, 3}};
  // 1.25 gives 12 and -0.05 gives 0, so there is no rounding; adding to 1 shows add cuts the float
  // the same way before summing.
  for (const auto& c : cases) {
    EXPECT_EQ(Decimal(c.x).tenfoldValue(), c.tenfold) << c.x;
    Decimal d(1);
    d.add(c.x);
    EXPECT_EQ(d.tenfoldValue(), 10 + c.tenfold) << c.x;
  }
  EXPECT_EQ(Decimal(7).tenfoldValue(), 70);
}

TEST(Decimal, ReadingBack) {
  EXPECT_EQ(bits(tenfold(19).get()), bits(1.9f));
  EXPECT_EQ(tenfold(-15).integerPart(), -1);
  EXPECT_EQ(tenfold(19).integerPart(), 1);
  EXPECT_TRUE(Decimal().isZero());
}

TEST(Decimal, ProductsRoundHalfUpThenTruncate) {
  struct Case {
    int t;
    float by;
    int expected;
  } floats[] = {{15, 0.5f, 8}, {-15, 0.5f, -7}, {25, 0.5f, 13}, {-25, 0.5f, -12}};
  // -15 * 0.5 is -7.5 tenths, and adding a half gives -7, so negative halves move toward zero
  // while 7.5 becomes 8.
  for (const auto& c : floats) EXPECT_EQ((tenfold(c.t) * c.by).tenfoldValue(), c.expected) << c.t;

  struct DecCase {
    int a, b, expected;
  } decimals[] = {{15, 15, 23}, {12, 12, 14}, {-15, 15, -22}};
  // 1.5 * 1.5 = 2.25, which is 22.5 tenths and rounds to 23; 1.2 * 1.2 = 1.44 gives 14.
  for (const auto& c : decimals) {
    EXPECT_EQ((tenfold(c.a) * tenfold(c.b)).tenfoldValue(), c.expected) << c.a << "*" << c.b;
  }
  EXPECT_EQ((tenfold(15) * 3).tenfoldValue(), 45);
}

TEST(Decimal, DivisionGoesThroughTheReciprocal) {
  EXPECT_EQ((Decimal(1) / 3).tenfoldValue(), 3);
  // -1/3 is -3.33 tenths; adding a half gives -2.83, which is cut toward zero to -2.
  EXPECT_EQ((Decimal(-1) / 3).tenfoldValue(), -2);
  EXPECT_EQ((Decimal(1) / tenfold(3)).tenfoldValue(), 33);
  EXPECT_EQ((Decimal(1) / 0.5f).tenfoldValue(), 20);
}

TEST(Decimal, ComparisonsAndSums) {
  EXPECT_EQ(tenfold(12).compare(1.25f), 0);  // the float is truncated to tenths first
  EXPECT_EQ(tenfold(12).compare(1), 1);
  EXPECT_EQ(tenfold(12).compare(tenfold(13)), -1);
  EXPECT_TRUE(tenfold(3) == 0.3f);
  EXPECT_TRUE(tenfold(30) == 3);
  EXPECT_FALSE(tenfold(31) == 3);
  EXPECT_TRUE(tenfold(31) == tenfold(31));
  EXPECT_TRUE(tenfold(29) < 3);
  EXPECT_FALSE(tenfold(30) < 3);
  EXPECT_TRUE(tenfold(29) < tenfold(30));
  EXPECT_EQ((tenfold(15) + 2).tenfoldValue(), 35);
  // 0.29 is cut to 0.2 before adding, so 1.5 + 0.2 = 1.7.
  EXPECT_EQ((tenfold(15) + 0.29f).tenfoldValue(), 17);
  EXPECT_EQ((tenfold(15) + tenfold(-20)).tenfoldValue(), -5);
  EXPECT_EQ((tenfold(15) - 2).tenfoldValue(), -5);
  EXPECT_EQ((tenfold(15) - 0.29f).tenfoldValue(), 13);
  EXPECT_EQ((tenfold(15) - tenfold(20)).tenfoldValue(), -5);
}

TEST(Decimal, OutOfRangeResultsSaturate) {
  EXPECT_EQ(Decimal(INT_MAX).tenfoldValue(), INT_MAX);
  // Ten times INT_MIN/2 does not fit the tenths count, so it saturates.
  EXPECT_EQ(Decimal(INT_MIN / 2).tenfoldValue(), INT_MIN);
  EXPECT_EQ(Decimal(1e12f).tenfoldValue(), INT_MAX);
  EXPECT_EQ(Decimal(-1e12f).tenfoldValue(), INT_MIN);
  EXPECT_EQ(Decimal(NAN).tenfoldValue(), 0);
  EXPECT_EQ((tenfold(INT_MAX) + 1).tenfoldValue(), INT_MAX);
  EXPECT_EQ((tenfold(INT_MIN) - tenfold(1)).tenfoldValue(), INT_MIN);
  EXPECT_EQ((tenfold(0) - tenfold(INT_MIN)).tenfoldValue(), INT_MAX);
  EXPECT_EQ((tenfold(INT_MAX) * 2).tenfoldValue(), INT_MAX);
  // The int32 product of the tenfold values would overflow although the result fits.
  EXPECT_EQ((tenfold(100000) * tenfold(100000)).tenfoldValue(), 1000000000);
  EXPECT_EQ((tenfold(1000000) * tenfold(1000000)).tenfoldValue(), INT_MAX);
  EXPECT_EQ((tenfold(INT_MIN) * -1.0f).tenfoldValue(), INT_MAX);
  EXPECT_EQ((tenfold(5) / 0).tenfoldValue(), INT_MAX);
  EXPECT_EQ((tenfold(-5) / 0.0f).tenfoldValue(), INT_MIN);
  EXPECT_EQ((tenfold(0) / 0).tenfoldValue(), 0);  // 0 * inf is not a number
  // Comparing with an int whose tenths would overflow still gives the right order.
  EXPECT_EQ(tenfold(0).compare(INT_MIN), 1);
  EXPECT_FALSE(tenfold(0) == INT_MAX);
}
