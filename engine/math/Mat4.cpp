/*
 * Implements the column-major 4x4 matrix: construction from the identity table or raw floats,
 * translation, scale and orthographic builders, multiplication, inversion by cofactor expansion,
 * and vector transforms. The builders overwrite their whole destination. Multiplication works in a
 * local array and copies at the end, so in-place calls such as translate and operator*= may pass
 * this as both an operand and the destination. Identity and equality tests compare bytes, not
 * values within a tolerance.
 */
#include "math/Mat4.h"

#include <cmath>
#include <cstring>

namespace cocos2d {

namespace {
// Column-major identity, shared by the default constructor, setIdentity and isIdentity.
constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
// Determinants below this are treated as singular.
constexpr float kTolerance = 2e-37f;
}  // namespace

Mat4::Mat4() {
  std::memcpy(m, kIdentity, sizeof(m));
}

Mat4::Mat4(const float* mat) {
  // mat must point to at least sixteen floats in column-major order.
  std::memcpy(m, mat, sizeof(m));
}

void Mat4::createTranslation(float xTranslation, float yTranslation, float zTranslation, Mat4* dst) {
  dst->setIdentity();
  dst->m[12] = xTranslation;
  dst->m[13] = yTranslation;
  dst->m[14] = zTranslation;
}

void Mat4::createScale(float xScale, float yScale, float zScale, Mat4* dst) {
  dst->setIdentity();
  dst->m[0] = xScale;
  dst->m[5] = yScale;
  dst->m[10] = zScale;
}

void Mat4::createOrthographicOffCenter(float left, float right, float bottom, float top, float zNearPlane,
                                       float zFarPlane, Mat4* dst) {
  std::memset(dst->m, 0, sizeof(dst->m));
  // Example: left 0 and right 480 give m[0] = 2/480 and m[12] = 480 / -480 = -1, so x = 0 maps to
  // -1 and x = 480 maps to 1.
  dst->m[0] = 2 / (right - left);
  dst->m[5] = 2 / (top - bottom);
  dst->m[10] = 2 / (zNearPlane - zFarPlane);
  dst->m[12] = (left + right) / (left - right);
  dst->m[13] = (top + bottom) / (bottom - top);
  dst->m[14] = (zNearPlane + zFarPlane) / (zNearPlane - zFarPlane);
  dst->m[15] = 1;
}

void Mat4::multiply(const Mat4& m1, const Mat4& m2, Mat4* dst) {
  // dst may alias either operand.
  float product[16];
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      // Element (row, column) is row of m1 dotted with column of m2, so dst = m1 * m2, and on a
      // column vector m2 acts first.
      product[column * 4 + row] = m1.m[row] * m2.m[column * 4] + m1.m[4 + row] * m2.m[column * 4 + 1] +
                                  m1.m[8 + row] * m2.m[column * 4 + 2] +
                                  m1.m[12 + row] * m2.m[column * 4 + 3];
    }
  }
  // The product is copied only after it is complete, which keeps the result correct when dst is m1
  // or m2.
  std::memcpy(dst->m, product, sizeof(product));
}

bool Mat4::isIdentity() const {
  // Bitwise: -0.0 in place of 0.0, or any rounding noise, gives false.
  return std::memcmp(m, kIdentity, sizeof(m)) == 0;
}

void Mat4::setIdentity() {
  std::memcpy(m, kIdentity, sizeof(m));
}

bool Mat4::inverse() {
  // a0 to a5 are the 2x2 minors of the first two columns and b0 to b5 those of the last two; the
  // determinant below is their Laplace expansion.
  float a0 = m[0] * m[5] - m[1] * m[4];
  float a1 = m[0] * m[6] - m[2] * m[4];
  float a2 = m[0] * m[7] - m[3] * m[4];
  float a3 = m[1] * m[6] - m[2] * m[5];
  float a4 = m[1] * m[7] - m[3] * m[5];
  float a5 = m[2] * m[7] - m[3] * m[6];
  float b0 = m[8] * m[13] - m[9] * m[12];
  float b1 = m[8] * m[14] - m[10] * m[12];
  float b2 = m[8] * m[15] - m[11] * m[12];
  float b3 = m[9] * m[14] - m[10] * m[13];
  float b4 = m[9] * m[15] - m[11] * m[13];
  float b5 = m[10] * m[15] - m[11] * m[14];

  float det = a0 * b5 - a1 * b4 + a2 * b3 + a3 * b2 - a4 * b1 + a5 * b0;
  // Returns before anything is written, so a singular matrix such as createScale(0, 1, 1, ...)
  // keeps its values.
  if (std::fabs(det) <= kTolerance) return false;

  // The adjugate (transposed cofactors) over the determinant.
  Mat4 inverse;
  inverse.m[0] = m[5] * b5 - m[6] * b4 + m[7] * b3;
  inverse.m[1] = -m[1] * b5 + m[2] * b4 - m[3] * b3;
  inverse.m[2] = m[13] * a5 - m[14] * a4 + m[15] * a3;
  inverse.m[3] = -m[9] * a5 + m[10] * a4 - m[11] * a3;

  inverse.m[4] = -m[4] * b5 + m[6] * b2 - m[7] * b1;
  inverse.m[5] = m[0] * b5 - m[2] * b2 + m[3] * b1;
  inverse.m[6] = -m[12] * a5 + m[14] * a2 - m[15] * a1;
  inverse.m[7] = m[8] * a5 - m[10] * a2 + m[11] * a1;

  inverse.m[8] = m[4] * b4 - m[5] * b2 + m[7] * b0;
  inverse.m[9] = -m[0] * b4 + m[1] * b2 - m[3] * b0;
  inverse.m[10] = m[12] * a4 - m[13] * a2 + m[15] * a0;
  inverse.m[11] = -m[8] * a4 + m[9] * a2 - m[11] * a0;

  inverse.m[12] = -m[4] * b3 + m[5] * b1 - m[6] * b0;
  inverse.m[13] = m[0] * b3 - m[1] * b1 + m[2] * b0;
  inverse.m[14] = -m[12] * a3 + m[13] * a1 - m[14] * a0;
  inverse.m[15] = m[8] * a3 - m[9] * a1 + m[10] * a0;

  // One reciprocal, then one multiply per element.
  float scale = 1.0f / det;
  for (float& value : inverse.m) value *= scale;
  *this = inverse;
  return true;
}

Mat4 Mat4::getInversed() const {
  Mat4 mat(*this);
  // The result of inverse is ignored, so a singular matrix comes back as an unchanged copy.
  mat.inverse();
  return mat;
}

void Mat4::translate(float x, float y, float z) {
  Mat4 t;
  createTranslation(x, y, z, &t);
  // multiply(t) computes this * t, so on a vector the translation acts before this matrix's
  // existing transform, in its local frame.
  multiply(t);
}

void Mat4::transformVector(float x, float y, float z, float w, Vec3* dst) const {
  // Only the first three rows are computed; the fourth row, and with it w, is never formed.
  dst->set(x * m[0] + y * m[4] + z * m[8] + w * m[12], x * m[1] + y * m[5] + z * m[9] + w * m[13],
           x * m[2] + y * m[6] + z * m[10] + w * m[14]);
}

bool Mat4::operator==(const Mat4& mat) const {
  // Byte comparison, as in isIdentity.
  return std::memcmp(m, mat.m, sizeof(m)) == 0;
}

}  // namespace cocos2d
