#pragma once

#include "zem/util/ClosedSingleton.h"

namespace cocos2d {
class GLProgram;
class GLProgramState;
}  // namespace cocos2d

namespace shader {

// Owns the tint program "light_rgb" (sprite inputs plus the vec3 uniform "u_color"). The program exists
// from each scene attach to the following detach; tint actions reach it through
// ClosedSingletonAccessor<shader::Manager>.
class Manager : public zem::util::ClosedSingleton<Manager> {
public:
  static constexpr const char* kVertexFile = "shaders/light_rgb.vert";
  static constexpr const char* kFragmentFile = "shaders/light_rgb.frag";
  static constexpr const char* kColorUniform = "u_color";

  Manager();
  virtual ~Manager();

  virtual cocos2d::GLProgram* getProgram() const { return program_; }
  // Retains the new program and releases the old one; nothing when it is the same.
  virtual void setProgram(cocos2d::GLProgram* program);

  // Compiles and links a new program from the two shader files (null when that fails) and holds it.
  void attach();
  // Releases the program.
  void release();
  // A new program state on the held program; null while there is none.
  cocos2d::GLProgramState* createProgramState() const;

private:
  cocos2d::GLProgram* program_ = nullptr;
};

}  // namespace shader
