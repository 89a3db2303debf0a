/*
 * Pins down Mat4 conventions. Constructor arguments are read row by row but stored column-major. A
 * product T * S applies S first. inverse() refuses a singular matrix and leaves it unchanged.
 */
#include <gtest/gtest.h>

#include "math/Mat4.h"

using namespace cocos2d;

namespace {

TEST(Mat4, RowMajorArgumentsAreStoredByColumn) {
  Mat4 m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
  EXPECT_EQ(m.m[1], 5);   // row 2, column 1
  EXPECT_EQ(m.m[12], 4);  // translation x
}

TEST(Mat4, ProductAppliesTheRightFactorFirst) {
  Mat4 translate, scale;
  Mat4::createTranslation(10, 20, 30, &translate);
  Mat4::createScale(2, 3, 4, &scale);
  Vec3 point(1, 1, 1);
  (translate * scale).transformPoint(&point);
  // S turns (1,1,1) into (2,3,4), then T adds (10,20,30).
  EXPECT_EQ(point.x, 12);
  EXPECT_EQ(point.y, 23);
  EXPECT_EQ(point.z, 34);

  Vec3 direction(1, 1, 1);
  (translate * scale).transformVector(&direction);  // w = 0: no translation
  EXPECT_EQ(direction.x, 2);

  Mat4 m = translate;
  m.translate(1, 0, 0);  // m * T(1,0,0)
  EXPECT_EQ(m.m[12], 11);
}

TEST(Mat4, InverseUndoesAndSingularIsRefused) {
  // The upper 3 x 3 block has determinant 8, so m is invertible.
  Mat4 m(0, -2, 0, 5, 1, 0, 0, 7, 0, 0, 4, 1, 0, 0, 0, 1);
  Mat4 product = m * m.getInversed();
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(product.m[i], Mat4::IDENTITY.m[i], 1e-6f) << i;

  Mat4 singular = Mat4::ZERO;
  EXPECT_FALSE(singular.inverse());
  EXPECT_EQ(singular, Mat4::ZERO);
  EXPECT_TRUE(Mat4().isIdentity());
}

}  // namespace
