/*
 * Pairs a retained program with a name-keyed table of float uniform values and uploads them
 * whenever the state is applied. Shared states come from GLProgramStateCache, keyed by program
 * pointer; getOrCreateWithGLProgramName first resolves the name through GLProgramCache. Setters
 * record a value only for a name the program's getUniform finds, keeping that uniform's location
 * beside it. applyUniforms then pushes each entry through the program's setters, which skip
 * uploads equal to what the location already holds.
 */
#include "renderer/CCGLProgramState.h"

#include "base/CCConsole.h"
#include "renderer/CCGLProgram.h"
#include "renderer/CCGLProgramCache.h"
#include "renderer/CCGLProgramStateCache.h"

namespace cocos2d {

GLProgramState* GLProgramState::create(GLProgram* glprogram) {
  auto* state = new GLProgramState();
  // init fails only for a null program; the new object is then deleted instead of autoreleased,
  // and the caller gets null.
  if (state->init(glprogram)) {
    state->autorelease();
    return state;
  }
  delete state;
  return nullptr;
}

GLProgramState* GLProgramState::getOrCreateWithGLProgram(GLProgram* glprogram) {
  return GLProgramStateCache::getInstance()->getGLProgramState(glprogram);
}

GLProgramState* GLProgramState::getOrCreateWithGLProgramName(const std::string& glProgramName) {
  GLProgram* program = GLProgramCache::getInstance()->getGLProgram(glProgramName);
  return program ? getOrCreateWithGLProgram(program) : nullptr;
}

bool GLProgramState::init(GLProgram* glprogram) {
  if (!glprogram) return false;
  _glprogram = glprogram;
  // The state holds this reference for its whole life, balanced by the release in the destructor.
  _glprogram->retain();
  return true;
}

GLProgramState::~GLProgramState() {
  if (_glprogram) _glprogram->release();
}

void GLProgramState::apply(const Mat4& modelView) {
  applyGLProgram(modelView);
  applyUniforms();
}

void GLProgramState::applyGLProgram(const Mat4& modelView) {
  // apply runs this before applyUniforms, so the program is already in use when the user values
  // are sent.
  _glprogram->use();
  _glprogram->setUniformsForBuiltins(modelView);
}

void GLProgramState::applyUniforms() {
  for (const auto& [name, value] : _values) {
    // components comes from the last setter called for this name; the default branch handles 4.
    // Each vector is sent as a single element (count 1).
    switch (value.components) {
      case 1:
        _glprogram->setUniformLocationWith1f(value.location, value.floats[0]);
        break;
      case 2:
        _glprogram->setUniformLocationWith2fv(value.location, value.floats, 1);
        break;
      case 3:
        _glprogram->setUniformLocationWith3fv(value.location, value.floats, 1);
        break;
      default:
        _glprogram->setUniformLocationWith4fv(value.location, value.floats, 1);
        break;
    }
  }
}

// Finds or creates the entry for name and refreshes its location from the program. An unknown name
// logs and creates nothing, so getUniformCount counts only names the program reports.
GLProgramState::Value* GLProgramState::valueFor(const std::string& name) {
  const GLProgram::Uniform* uniform = _glprogram->getUniform(name);
  if (!uniform) {
    log("warning: Uniform not found: %s", name.c_str());
    return nullptr;
  }
  // A first-time name is default-constructed here (location -1, one component, all zeros) before
  // the caller fills in components and floats.
  Value& value = _values[name];
  value.location = uniform->location;
  return &value;
}

void GLProgramState::setUniformFloat(const std::string& name, float value) {
  if (Value* v = valueFor(name)) {
    // Switching a name to a smaller setter only lowers components; for example, after
    // setUniformVec4 then setUniformFloat, floats[1..3] keep the old values but only floats[0] is
    // uploaded.
    v->components = 1;
    v->floats[0] = value;
  }
}

void GLProgramState::setUniformVec2(const std::string& name, const Vec2& value) {
  if (Value* v = valueFor(name)) {
    v->components = 2;
    v->floats[0] = value.x;
    v->floats[1] = value.y;
  }
}

void GLProgramState::setUniformVec3(const std::string& name, const Vec3& value) {
  if (Value* v = valueFor(name)) {
    v->components = 3;
    v->floats[0] = value.x;
    v->floats[1] = value.y;
    v->floats[2] = value.z;
  }
}

void GLProgramState::setUniformVec4(const std::string& name, const Vec4& value) {
  if (Value* v = valueFor(name)) {
    v->components = 4;
    v->floats[0] = value.x;
    v->floats[1] = value.y;
    v->floats[2] = value.z;
    v->floats[3] = value.w;
  }
}

}  // namespace cocos2d
