/*
 * Evaluates easing curves: tweenTo picks one of the free functions below by TweenType, and each
 * maps a time in 0..1 to eased progress. Most in-out variants double the time, evaluate one half
 * and rescale it into 0..0.5 or 0.5..1. The bounce curves share the parabolas of bounceTime, and
 * the elastic curves share the phase term of elasticTerm. Nothing is stored between calls.
 */
#include "2d/CCTweenFunction.h"

#include <cmath>

// The arithmetic below is kept in the engine's exact float order: layout timelines are meant to land on
// the same values on every device.

namespace cocos2d::tweenfunc {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = 1.57079632679489661923f;

// The period term reads ((t - s) * pi * 2) / period, multiplied left to right.
float elasticTerm(float shifted, float period) { return shifted * kPi * 2.0f / period; }

float bounceTime(float time) {
  if (time < 1 / 2.75f) return 7.5625f * time * time;
  if (time < 2 / 2.75f) {
    time -= 1.5f / 2.75f;
    return 7.5625f * time * time + 0.75f;
  }
  if (time < 2.5f / 2.75f) {
    time -= 2.25f / 2.75f;
    return 7.5625f * time * time + 0.9375f;
  }
  time -= 2.625f / 2.75f;
  return 7.5625f * time * time + 0.984375f;
}

}  // namespace

// With a null easingParam the elastic curves get period 0.3, and customEase returns time
// unchanged.
float tweenTo(float time, TweenType type, const float* easingParam) {
  switch (type) {
    case CUSTOM_EASING: return customEase(time, easingParam);
    case Linear: return linear(time);
    case Sine_EaseIn: return sineEaseIn(time);
    case Sine_EaseOut: return sineEaseOut(time);
    case Sine_EaseInOut: return sineEaseInOut(time);
    case Quad_EaseIn: return quadEaseIn(time);
    case Quad_EaseOut: return quadEaseOut(time);
    case Quad_EaseInOut: return quadEaseInOut(time);
    case Cubic_EaseIn: return cubicEaseIn(time);
    case Cubic_EaseOut: return cubicEaseOut(time);
    case Cubic_EaseInOut: return cubicEaseInOut(time);
    case Quart_EaseIn: return quartEaseIn(time);
    case Quart_EaseOut: return quartEaseOut(time);
    case Quart_EaseInOut: return quartEaseInOut(time);
    case Quint_EaseIn: return quintEaseIn(time);
    case Quint_EaseOut: return quintEaseOut(time);
    case Quint_EaseInOut: return quintEaseInOut(time);
    case Expo_EaseIn: return expoEaseIn(time);
    case Expo_EaseOut: return expoEaseOut(time);
    case Expo_EaseInOut: return expoEaseInOut(time);
    case Circ_EaseIn: return circEaseIn(time);
    case Circ_EaseOut: return circEaseOut(time);
    case Circ_EaseInOut: return circEaseInOut(time);
    case Elastic_EaseIn: return elasticEaseIn(time, easingParam ? easingParam[0] : 0.3f);
    case Elastic_EaseOut: return elasticEaseOut(time, easingParam ? easingParam[0] : 0.3f);
    case Elastic_EaseInOut: return elasticEaseInOut(time, easingParam ? easingParam[0] : 0.3f);
    case Back_EaseIn: return backEaseIn(time);
    case Back_EaseOut: return backEaseOut(time);
    case Back_EaseInOut: return backEaseInOut(time);
    case Bounce_EaseIn: return bounceEaseIn(time);
    case Bounce_EaseOut: return bounceEaseOut(time);
    case Bounce_EaseInOut: return bounceEaseInOut(time);
    default: return sineEaseInOut(time);
  }
}

float linear(float time) { return time; }

float sineEaseIn(float time) { return -1 * std::cos(time * kHalfPi) + 1; }
float sineEaseOut(float time) { return std::sin(time * kHalfPi); }
float sineEaseInOut(float time) { return -0.5f * (std::cos(kPi * time) - 1); }

float quadEaseIn(float time) { return time * time; }
float quadEaseOut(float time) { return -1 * time * (time - 2); }
// Time 0.5 doubles to 1, skips the first half, shifts to 0 and gives -0.5 * (0 - 1) = 0.5, meeting
// the first half's end.
float quadEaseInOut(float time) {
  time = time * 2;
  if (time < 1) return 0.5f * time * time;
  --time;
  return -0.5f * (time * (time - 2) - 1);
}

float cubicEaseIn(float time) { return time * time * time; }
float cubicEaseOut(float time) {
  time -= 1;
  return time * time * time + 1;
}
float cubicEaseInOut(float time) {
  time = time * 2;
  if (time < 1) return 0.5f * time * time * time;
  time -= 2;
  return 0.5f * (time * time * time + 2);
}

float quartEaseIn(float time) { return time * time * time * time; }
float quartEaseOut(float time) {
  time -= 1;
  return -(time * time * time * time - 1);
}
float quartEaseInOut(float time) {
  time = time * 2;
  if (time < 1) return 0.5f * time * time * time * time;
  time -= 2;
  return -0.5f * (time * time * time * time - 2);
}

float quintEaseIn(float time) { return time * time * time * time * time; }
float quintEaseOut(float time) {
  time -= 1;
  return time * time * time * time * time + 1;
}
float quintEaseInOut(float time) {
  time = time * 2;
  if (time < 1) return 0.5f * time * time * time * time * time;
  time -= 2;
  return 0.5f * (time * time * time * time * time + 2);
}

float expoEaseIn(float time) { return time == 0 ? 0 : std::pow(2.0f, 10 * (time / 1 - 1)) - 1 * 0.001f; }
// The guard returns exactly 1 where the formula would give 1 - 2^-10 ≈ 0.999.
float expoEaseOut(float time) { return time == 1 ? 1 : (-std::pow(2.0f, -10 * time / 1) + 1); }
// Both halves give 0.5 at time 0.5 (0.5 * 2^0 and 0.5 * (2 - 2^0)); the guard pins the ends, which
// the powers miss by about 2^-11.
float expoEaseInOut(float time) {
  if (time == 0 || time == 1) return time;
  if (time < 0.5f) return 0.5f * std::pow(2.0f, 10 * (time * 2 - 1));
  return 0.5f * (-std::pow(2.0f, -10 * (time * 2 - 1)) + 2);
}

float circEaseIn(float time) { return -1 * (std::sqrt(1 - time * time) - 1); }
float circEaseOut(float time) {
  time = time - 1;
  return std::sqrt(1 - time * time);
}
float circEaseInOut(float time) {
  time = time * 2;
  if (time < 1) return -0.5f * (std::sqrt(1 - time * time) - 1);
  time -= 2;
  return 0.5f * (std::sqrt(1 - time * time) + 1);
}

float elasticEaseIn(float time, float period) {
  if (time == 0 || time == 1) return time;
  const float s = period / 4;
  time = time - 1;
  return -std::pow(2.0f, 10 * time) * std::sin(elasticTerm(time - s, period));
}
// With period 0.3, s is 0.075; at time 0.075 the sine's argument is 0, so the curve passes exactly
// 1 there while the swing shrinks as 2^(-10 time).
float elasticEaseOut(float time, float period) {
  if (time == 0 || time == 1) return time;
  const float s = period / 4;
  return std::pow(2.0f, -10 * time) * std::sin(elasticTerm(time - s, period)) + 1;
}
float elasticEaseInOut(float time, float period) {
  if (time == 0 || time == 1) return time;
  time = time * 2;
  if (period == 0) period = 0.3f * 1.5f;
  const float s = period / 4;
  time = time - 1;
  if (time < 0) return -0.5f * std::pow(2.0f, 10 * time) * std::sin(elasticTerm(time - s, period));
  return std::pow(2.0f, -10 * time) * std::sin(elasticTerm(time - s, period)) * 0.5f + 1;
}

// The overshoot dips the curve below 0: time 0.5 gives 0.25 * (2.70158 * 0.5 - 1.70158) ≈ -0.088.
float backEaseIn(float time) {
  const float overshoot = 1.70158f;
  return time * time * ((overshoot + 1) * time - overshoot);
}
float backEaseOut(float time) {
  const float overshoot = 1.70158f;
  time = time - 1;
  return time * time * ((overshoot + 1) * time + overshoot) + 1;
}
float backEaseInOut(float time) {
  const float overshoot = 1.70158f * 1.525f;
  time = time * 2;
  if (time < 1) return (time * time * ((overshoot + 1) * time - overshoot)) / 2;
  time = time - 2;
  return (time * time * ((overshoot + 1) * time + overshoot)) / 2 + 1;
}

// Mirrors bounceTime in time and value, so the bounces come first and time 1 gives 1 -
// bounceTime(0) = 1.
float bounceEaseIn(float time) { return 1 - bounceTime(1 - time); }
float bounceEaseOut(float time) { return bounceTime(time); }
// The second half starts at bounceTime(0) * 0.5 + 0.5 = 0.5, where the first half ends.
float bounceEaseInOut(float time) {
  if (time < 0.5f) {
    time = time * 2;
    return (1 - bounceTime(1 - time)) * 0.5f;
  }
  return bounceTime(time * 2 - 1) * 0.5f + 0.5f;
}

// Bernstein form of a cubic Bezier over the y values at indexes 1, 3, 5 and 7; even indexes are
// never read. Example: y values 0, 0, 1, 1 at time 0.5 give 3 * 0.25 * 0.5 + 0.125 = 0.5.
float customEase(float time, const float* easingParam) {
  if (!easingParam) return time;
  const float tt = 1 - time;
  return easingParam[1] * tt * tt * tt + 3 * easingParam[3] * time * tt * tt +
         3 * easingParam[5] * time * time * tt + easingParam[7] * time * time * time;
}

}  // namespace cocos2d::tweenfunc
