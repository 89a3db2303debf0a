#pragma once

#include "math/Vec3.h"

namespace cocos2d {

// 4x4 float matrix, column-major (m[12..14] hold the translation), applied to column vectors.
class Mat4 {
 public:
  float m[16];

  // The identity.
  Mat4();
  // Row-major arguments (m11 is row 1, column 1), stored column-major.
  constexpr Mat4(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24,
                 float m31, float m32, float m33, float m34, float m41, float m42, float m43, float m44)
      : m{m11, m21, m31, m41, m12, m22, m32, m42, m13, m23, m33, m43, m14, m24, m34, m44} {}
  // Sixteen column-major values.
  explicit Mat4(const float* mat);

  static void createTranslation(float xTranslation, float yTranslation, float zTranslation, Mat4* dst);
  static void createScale(float xScale, float yScale, float zScale, Mat4* dst);
  static void multiply(const Mat4& m1, const Mat4& m2, Mat4* dst);
  // Maps the box [left, right] x [bottom, top] x [-zNear, -zFar] onto the GL clip cube.
  static void createOrthographicOffCenter(float left, float right, float bottom, float top, float zNearPlane,
                                          float zFarPlane, Mat4* dst);

  bool isIdentity() const;
  void setIdentity();

  // False (and the matrix left unchanged) when it is singular.
  bool inverse();
  Mat4 getInversed() const;

  void multiply(const Mat4& mat) { multiply(*this, mat, this); }
  // this = this * T(x, y, z).
  void translate(float x, float y, float z);

  // The point (w = 1) through the matrix, perspective divide not applied.
  void transformPoint(Vec3* point) const { transformVector(point->x, point->y, point->z, 1.0f, point); }
  void transformPoint(const Vec3& point, Vec3* dst) const {
    transformVector(point.x, point.y, point.z, 1.0f, dst);
  }
  // The vector (w = 0) through the matrix.
  void transformVector(Vec3* vector) const { transformVector(vector->x, vector->y, vector->z, 0.0f, vector); }
  void transformVector(float x, float y, float z, float w, Vec3* dst) const;

  Mat4 operator*(const Mat4& mat) const {
    Mat4 result;
    multiply(*this, mat, &result);
    return result;
  }
  Mat4& operator*=(const Mat4& mat) {
    multiply(mat);
    return *this;
  }
  bool operator==(const Mat4& mat) const;
  bool operator!=(const Mat4& mat) const { return !(*this == mat); }

  static const Mat4 IDENTITY;
  static const Mat4 ZERO;
};

inline constexpr Mat4 Mat4::IDENTITY{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
inline constexpr Mat4 Mat4::ZERO{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

}  // namespace cocos2d
