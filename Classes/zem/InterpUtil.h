#pragma once

namespace zem {

// Easing curves of a parameter t. t is not clamped: values outside 0 to 1 extrapolate. Each formula is
// evaluated in the order written, which fixes the float results to the bit.
class InterpUtil {
public:
  // 3t^2 - 2t^3: flat at both ends.
  static float HermiteMinToMin(float t) { return 3.0f * (t * t) - (2.0f * t) * (t * t); }
  // 1.5t^2 - 0.5t^3: flat at 0, slope 1.5 at 1.
  static float HermiteMinToMax(float t) { return 1.5f * (t * t) - (0.5f * t) * (t * t); }
  // -0.5t^3 + 1.5t: slope 1.5 at 0, flat at 1.
  static float HermiteMaxToMin(float t) { return ((-0.5f * t) * t) * t + 1.5f * t; }
  static float Linear(float t) { return t; }
  static float Square(float t) { return t * t; }
  static float InvSquare(float t) { return 1.0f - Square(1.0f - t); }
  // 0 at both ends, 1 at t = 0.5.
  static float Triangle(float t);
  // Where x lies from a (0) to b (1).
  static float LinearRatio(float a, float b, float x) { return (x - a) / (b - a); }
  static float LinearRatioClamp(float a, float b, float x);
};

}  // namespace zem
