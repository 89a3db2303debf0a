#include <gtest/gtest.h>

#include <cmath>

// The build must never contract a*b+c into a fused multiply-add: float results are fixed to the bit.
TEST(BuildFlags, NoFusedMultiplyAdd) {
  volatile float a = 1.0f + 0x1p-13f;
  volatile float b = 1.0f - 0x1p-13f;
  float product = a * b;  // rounds to 1.0f
  float withFma = std::fmaf(a, b, -1.0f);
  EXPECT_EQ(product - 1.0f, 0.0f);
  EXPECT_NE(withFma, 0.0f);
}
