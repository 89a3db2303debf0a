#pragma once

namespace cocos2d {

// Four floats, as shader uniforms take them.
class Vec4 {
 public:
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vec4() = default;
  constexpr Vec4(float xx, float yy, float zz, float ww) : x(xx), y(yy), z(zz), w(ww) {}
};

}  // namespace cocos2d
