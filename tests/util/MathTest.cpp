/*
 * Checks zem::Math and zem::InterpUtil down to float bits: constants, degree-radian conversion by
 * fixed literal factors, strict tolerance comparisons, sign, abs and clamp, which argument Min and
 * Max return on ties, Repeat, conversion at 70 pixels per metre, and interpolation curves whose
 * operation order is fixed. bits compares floats by pattern.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include "TestBits.h"
#include "zem/InterpUtil.h"
#include "zem/Math.h"

using testutil::bits;
using zem::InterpUtil;
using zem::Math;

TEST(Math, ConstantsHaveTheirExactBits) {
  EXPECT_EQ(bits(Math::PI), 0x40490FDBu);
  EXPECT_EQ(bits(Math::PI_2), 0x3FC90FDBu);
  EXPECT_EQ(bits(Math::PI_4), 0x3F490FDBu);
  EXPECT_EQ(bits(Math::EPSILON), 0x38D1B717u);
  EXPECT_EQ(Math::S32_MAX, 2147483647);
  EXPECT_EQ(bits(Math::DEG_TO_RAD), bits(0.017453292f));
  EXPECT_EQ(bits(Math::RAD_TO_DEG), bits(57.29578f));
  // The degree factor is the literal, not PI / 180 computed in float.
  EXPECT_EQ(Math::DegToRad(180.0f), 180.0f * 0.017453292f);
  EXPECT_EQ(Math::RadToDeg(Math::PI), Math::PI * 57.29578f);
}

TEST(Math, TrigonometryInDegreesScalesByTheLiteralFactors) {
  // Degree trigonometry multiplies by the literal factor and calls the float function, matching
  // bit for bit.
  EXPECT_EQ(bits(Math::SinDeg(30.0f)), bits(std::sin(30.0f * 0.017453292f)));
  EXPECT_EQ(bits(Math::CosDeg(60.0f)), bits(std::cos(60.0f * 0.017453292f)));
  EXPECT_EQ(bits(Math::ArcSinDeg(0.5f)), bits(std::asin(0.5f) * 57.29578f));
  // The first argument is y.
  EXPECT_EQ(bits(Math::ArcTan2Deg(1.0f, 0.0f)), bits(std::atan2(1.0f, 0.0f) * 57.29578f));
  EXPECT_NEAR(Math::ArcTan2Deg(1.0f, 0.0f), 90.0f, 1e-4f);
  EXPECT_EQ(Math::ArcTan2Rad(0.0f, -1.0f), std::atan2(0.0f, -1.0f));
}

TEST(Math, TolerantComparisonsAreStrict) {
  // Both checks are strict: a value exactly at the tolerance is not zero, and NaN is never equal.
  EXPECT_FALSE(Math::IsZero(0.0001f, 0.0001f));
  EXPECT_FALSE(Math::IsZero(-0.0001f, 0.0001f));
  EXPECT_TRUE(Math::IsZero(0.00009f, 0.0001f));
  EXPECT_TRUE(Math::Equals(1.0f, 1.00005f, 0.0001f));
  EXPECT_FALSE(Math::Equals(1.0f, 1.0002f, 0.0001f));
  EXPECT_FALSE(Math::Equals(NAN, NAN, 1.0f));
}

TEST(Math, SignAbsAndClamp) {
  // -0 gives +0 rather than keeping the sign bit.
  EXPECT_EQ(bits(Math::SignF32(-0.0f)), bits(0.0f));
  EXPECT_EQ(Math::SignF32(-3.0f), -1.0f);
  EXPECT_EQ(Math::SignF32(2.0f), 1.0f);
  EXPECT_EQ(Math::SignS32(-7), -1);
  EXPECT_EQ(Math::SignS32(0), 0);
  EXPECT_EQ(Math::AbsS32(INT_MIN), INT_MIN);  // wraps, no overflow trap
  EXPECT_EQ(Math::AbsS32(-5), 5);
  EXPECT_EQ(Math::AbsF32(-2.5f), 2.5f);
  EXPECT_EQ(Math::ClampS32(5, 10, 0), 0);  // upper bound first
  EXPECT_EQ(Math::ClampS32(-5, 10, 0), 10);  // not above hi, below lo
  // The comparison is unsigned, so UINT_MAX goes to the upper bound 10.
  EXPECT_EQ(Math::ClampU32(UINT_MAX, 0, 10), 10u);
  EXPECT_EQ(Math::ClampF32(0.5f, 0.0f, 1.0f), 0.5f);
  EXPECT_EQ(Math::ClampF32(-1.0f, 0.0f, 1.0f), 0.0f);
}

TEST(Math, MinMaxGiveTheSecondOnTies) {
  const float a = 0.0f, b = -0.0f;
  // Min and Max return references; 0 and -0 compare equal, so both give the second argument, as
  // its address shows.
  EXPECT_EQ(&Math::Min(a, b), &b);
  EXPECT_EQ(&Math::Max(a, b), &b);
  EXPECT_EQ(Math::Min(1.0f, 2.0f), 1.0f);
  EXPECT_EQ(Math::Max(1.0f, 2.0f), 2.0f);
}

TEST(Math, Repeat) {
  struct Case {
    float value, length, expected;
  } cases[] = {
      {5, 3, 2}, {-1, 3, 2}, {-3, 3, 3}, {3, 3, 0}, {5, 0, 0},
      {0, -3, -3}, {1, -3, -2}, {-1, -3, -1}, {2, NAN, 0},
  };
  // With length 3, both 5 and -1 give 2, but 3 gives 0 and -3 gives 3; a negative length maps into
  // [length, 0), and a length of 0 or NaN gives 0.
  for (const auto& c : cases) {
    EXPECT_EQ(Math::Repeat(c.value, c.length), c.expected) << c.value << " " << c.length;
  }
}

TEST(Math, PixelsAndMetres) {
  // At 70 pixels per metre, 140 pixels is 2 metres and 0.5 metres is 35 pixels.
  EXPECT_EQ(Math::PixToMeter(140.0f), 2.0f);
  EXPECT_EQ(Math::MeterToPix(0.5f), 35.0f);
  EXPECT_EQ(Math::PixToMeter(1.0f), 1.0f / 70.0f);  // a division, not a reciprocal product
  EXPECT_EQ(Math::PixToMeter(cocos2d::Vec2(140, 70)), cocos2d::Vec2(2, 1));
  EXPECT_TRUE(Math::MeterToPix(cocos2d::Size(1, 0.5f)).equals(cocos2d::Size(70, 35)));
}

TEST(InterpUtil, CurvesAtChosenPoints) {
  struct Case {
    float (*curve)(float);
    float t;
    float expected;
  } cases[] = {
      {InterpUtil::HermiteMinToMin, 0.0f, 0.0f},  {InterpUtil::HermiteMinToMin, 1.0f, 1.0f},
      {InterpUtil::HermiteMinToMin, 0.5f, 0.5f},  {InterpUtil::HermiteMinToMin, 2.0f, -4.0f},
      {InterpUtil::HermiteMinToMax, 1.0f, 1.0f},  {InterpUtil::HermiteMinToMax, 0.5f, 0.3125f},
      {InterpUtil::HermiteMaxToMin, 1.0f, 1.0f},  {InterpUtil::HermiteMaxToMin, 0.5f, 0.6875f},
      {InterpUtil::Linear, 2.0f, 2.0f},           {InterpUtil::Square, 0.5f, 0.25f},
      {InterpUtil::InvSquare, 0.5f, 0.75f},       {InterpUtil::Triangle, 0.25f, 0.5f},
      {InterpUtil::Triangle, 0.5f, 1.0f},         {InterpUtil::Triangle, 1.0f, 0.0f},
  };
  // The curves are not clamped outside 0..1: HermiteMinToMin(2) is 2^2 * (3 - 2*2) = -4. Triangle
  // rises to 1 at 0.5 and returns to 0 at 1.
  for (const auto& c : cases) EXPECT_EQ(c.curve(c.t), c.expected) << c.t;
}

TEST(InterpUtil, EvaluationOrderFixesTheBits) {
  // At these points the written order and the factored forms (t^2 (3 - 2t) and the like) round
  // one unit apart; the written order holds.
  EXPECT_EQ(bits(InterpUtil::HermiteMinToMin(0.001f)), 0x36493141u);  // factored: 0x36493140
  EXPECT_EQ(bits(InterpUtil::HermiteMinToMax(0.003f)), 0x37624415u);  // factored: 0x37624414
  EXPECT_EQ(bits(InterpUtil::HermiteMaxToMin(0.004f)), 0x3BC49B61u);  // factored: 0x3BC49B62
  EXPECT_EQ(bits(InterpUtil::HermiteMinToMin(0.7f)), 0x3F48B438u);
  EXPECT_EQ(bits(InterpUtil::HermiteMaxToMin(0.3f)), 0x3EDF7CEEu);
}

TEST(InterpUtil, LinearRatio) {
  // The ratio is (value - from)/(to - from): (15-10)/(20-10) = 0.5, while a zero span gives
  // infinity or, at 0/0, NaN. The clamped form stays within 0..1, and (2.5-10)/(0-10) = 0.75 shows
  // that a reversed span works.
  EXPECT_EQ(InterpUtil::LinearRatio(10.0f, 20.0f, 15.0f), 0.5f);
  EXPECT_EQ(InterpUtil::LinearRatio(0.0f, 0.0f, 1.0f), INFINITY);
  EXPECT_TRUE(std::isnan(InterpUtil::LinearRatio(1.0f, 1.0f, 1.0f)));
  EXPECT_EQ(InterpUtil::LinearRatioClamp(0.0f, 10.0f, 15.0f), 1.0f);
  EXPECT_EQ(InterpUtil::LinearRatioClamp(0.0f, 10.0f, -5.0f), 0.0f);
  EXPECT_EQ(InterpUtil::LinearRatioClamp(10.0f, 0.0f, 2.5f), 0.75f);
}
