// Easing curves: exact values where the float evaluation order matters, the edges, and the fallbacks.

#include "2d/CCTweenFunction.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace cocos2d::tweenfunc;

TEST(TweenFunctionTest, CurvesMatchTheirFormulasAtChosenPoints) {
  struct Case {
    TweenType type;
    float t;
    float expected;
  };
  const float pi = 3.14159265358979323846f;
  const Case cases[] = {
      {Linear, 0.3f, 0.3f},
      {Sine_EaseIn, 0.5f, -1 * std::cos(0.5f * (pi / 2)) + 1},
      {Sine_EaseOut, 0.25f, std::sin(0.25f * (pi / 2))},
      {Sine_EaseInOut, 0.75f, -0.5f * (std::cos(pi * 0.75f) - 1)},
      {Quad_EaseIn, 0.5f, 0.25f},
      {Quad_EaseOut, 0.5f, 0.75f},
      {Quad_EaseInOut, 0.25f, 0.125f},
      {Quad_EaseInOut, 0.75f, 0.875f},
      {Cubic_EaseIn, 0.5f, 0.125f},
      {Cubic_EaseOut, 0.5f, 0.875f},
      {Cubic_EaseInOut, 0.25f, 0.0625f},
      {Quart_EaseIn, 0.5f, 0.0625f},
      {Quart_EaseOut, 0.5f, 0.9375f},
      {Quint_EaseIn, 0.5f, 0.03125f},
      {Quint_EaseInOut, 0.75f, 0.984375f},
      {Expo_EaseIn, 0, 0},
      {Expo_EaseIn, 1, 1 - 0.001f},  // the engine's offset stays in
      {Expo_EaseIn, 0.5f, std::pow(2.0f, 10 * (0.5f - 1)) - 0.001f},
      {Expo_EaseOut, 1, 1},
      {Expo_EaseOut, 0.5f, -std::pow(2.0f, -5.0f) + 1},
      {Expo_EaseInOut, 0.25f, 0.5f * std::pow(2.0f, -5.0f)},
      {Circ_EaseIn, 0.6f, -1 * (std::sqrt(1 - 0.6f * 0.6f) - 1)},
      {Circ_EaseOut, 0.5f, std::sqrt(1 - 0.25f)},
      {Elastic_EaseIn, 0, 0},
      {Elastic_EaseOut, 1, 1},
      {Elastic_EaseOut, 0.2f, std::pow(2.0f, -10 * 0.2f) * std::sin((0.2f - 0.075f) * pi * 2.0f / 0.3f) + 1},
      {Back_EaseIn, 0.5f, 0.25f * ((1.70158f + 1) * 0.5f - 1.70158f)},
      {Back_EaseOut, 0.5f, 0.25f * ((1.70158f + 1) * -0.5f + 1.70158f) + 1},
      {Bounce_EaseOut, 0.2f, 7.5625f * 0.2f * 0.2f},
      {Bounce_EaseOut, 1, 1},
      {Bounce_EaseIn, 0, 0},
      {Bounce_EaseInOut, 0.5f, 0.5f},
      {static_cast<TweenType>(31), 0.75f, -0.5f * (std::cos(pi * 0.75f) - 1)},  // unknown: sine in-out
  };
  for (const Case& c : cases) {
    // The type prints as its enum number, so a failing case names its curve.
    EXPECT_EQ(tweenTo(c.t, c.type, nullptr), c.expected) << "type " << c.type << " at " << c.t;
  }
}

TEST(TweenFunctionTest, CustomCurvesUseTheYOfFourPointsAndParametersReachTheElasticPeriod) {
  // Four x, y control points. Only the y values 0, 0.0979, 0.2587 and 1 enter the cubic Bezier
  // below.
  const float points[8] = {0, 0, 0.8125f, 0.0979f, 0.8458f, 0.2587f, 1, 1};
  const float t = 10.0f / 31;
  const float tt = 1 - t;
  EXPECT_EQ(tweenTo(t, CUSTOM_EASING, points),
            0 * tt * tt * tt + 3 * 0.0979f * t * tt * tt + 3 * 0.2587f * t * t * tt + 1 * t * t * t);
  // Without points, the custom curve returns `t` unchanged.
  EXPECT_EQ(tweenTo(t, CUSTOM_EASING, nullptr), t);

  const float period[1] = {0.5f};
  // The first parameter is read as the elastic period: 0.5 must change the result, and it must
  // match a direct call with 0.5.
  EXPECT_NE(tweenTo(0.3f, Elastic_EaseOut, period), tweenTo(0.3f, Elastic_EaseOut, nullptr));
  EXPECT_EQ(tweenTo(0.3f, Elastic_EaseOut, period), elasticEaseOut(0.3f, 0.5f));
  // In-out with a zero period uses 0.45.
  EXPECT_EQ(elasticEaseInOut(0.7f, 0), elasticEaseInOut(0.7f, 0.45f));
}

}  // namespace
