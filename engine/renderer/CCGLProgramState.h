#pragma once

#include <string>
#include <unordered_map>

#include "base/CCRef.h"
#include "math/Mat4.h"
#include "math/Vec2.h"
#include "math/Vec3.h"
#include "math/Vec4.h"
#include "platform/CCGL.h"

namespace cocos2d {

class GLProgram;

// A program together with values for its user uniforms, uploaded every time the state is applied.
class GLProgramState : public Ref {
 public:
  // A new state of its own.
  static GLProgramState* create(GLProgram* glprogram);
  // The state shared by every user of `glprogram` (values set on it reach them all).
  static GLProgramState* getOrCreateWithGLProgram(GLProgram* glprogram);
  // The shared state of a program from the GLProgramCache; null when the cache has no such program.
  static GLProgramState* getOrCreateWithGLProgramName(const std::string& glProgramName);

  ~GLProgramState() override;

  // Uses the program, sets its built-in uniforms with `modelView`, then uploads the user uniforms.
  void apply(const Mat4& modelView);
  void applyGLProgram(const Mat4& modelView);
  void applyUniforms();

  GLProgram* getGLProgram() const { return _glprogram; }
  // Number of user uniforms given a value.
  std::size_t getUniformCount() const { return _values.size(); }

  // Each setter logs and does nothing when `name` is not an active user uniform of the program.
  void setUniformFloat(const std::string& name, float value);
  void setUniformVec2(const std::string& name, const Vec2& value);
  void setUniformVec3(const std::string& name, const Vec3& value);
  void setUniformVec4(const std::string& name, const Vec4& value);

 private:
  struct Value {
    GLint location = -1;
    int components = 1;
    float floats[4] = {};
  };

  GLProgramState() = default;
  bool init(GLProgram* glprogram);
  Value* valueFor(const std::string& name);

  GLProgram* _glprogram = nullptr;  // retained
  std::unordered_map<std::string, Value> _values;
};

}  // namespace cocos2d
