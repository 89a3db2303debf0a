/*
 * Compiles and links GLSL shader pairs into a GL program, finds the engine's built-in uniforms and
 * the shader's own, and sets uniform values through a per-program cache. The create functions run
 * init, link and updateUniforms in that order. init compiles both shaders with a precision header
 * and the built-in declarations prepended, then binds the fixed attribute indices, which link
 * needs in place; the uniform lookups in turn need a linked program. setUniformsForBuiltins fills
 * the matrix, time and random uniforms from the Director, and every setter goes through
 * updateUniformLocation, so an unchanged value makes no GL call.
 */
#include "renderer/CCGLProgram.h"

#include <cmath>
#include <cstring>
#include <random>

#include "base/CCConsole.h"
#include "base/CCDirector.h"
#include "platform/CCFileUtils.h"
#include "renderer/ccGLStateCache.h"

namespace cocos2d {

const char* GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP = "ShaderPositionTextureColor_noMVP";
const char* GLProgram::SHADER_NAME_LABEL_NORMAL = "ShaderLabelNormal";
const char* GLProgram::SHADER_NAME_POSITION_LENGTH_TEXTURE_COLOR = "ShaderPositionLengthTextureColor";
const char* GLProgram::SHADER_NAME_POSITION_COLOR_TEXASPOINTSIZE = "ShaderPositionColorTextureAsPointsize";

// These strings must match the declarations in kBuiltinUniforms, since updateUniforms looks each
// one up by name.
const char* GLProgram::UNIFORM_NAME_P_MATRIX = "CC_PMatrix";
const char* GLProgram::UNIFORM_NAME_MV_MATRIX = "CC_MVMatrix";
const char* GLProgram::UNIFORM_NAME_MVP_MATRIX = "CC_MVPMatrix";
const char* GLProgram::UNIFORM_NAME_NORMAL_MATRIX = "CC_NormalMatrix";
const char* GLProgram::UNIFORM_NAME_TIME = "CC_Time";
const char* GLProgram::UNIFORM_NAME_SIN_TIME = "CC_SinTime";
const char* GLProgram::UNIFORM_NAME_COS_TIME = "CC_CosTime";
const char* GLProgram::UNIFORM_NAME_RANDOM01 = "CC_Random01";
const char* GLProgram::UNIFORM_NAME_SAMPLER0 = "CC_Texture0";
const char* GLProgram::UNIFORM_NAME_SAMPLER1 = "CC_Texture1";
const char* GLProgram::UNIFORM_NAME_SAMPLER2 = "CC_Texture2";
const char* GLProgram::UNIFORM_NAME_SAMPLER3 = "CC_Texture3";

// These are bound to fixed indices by bindPredefinedVertexAttribs, so a shader that declares one
// of these names receives it at the matching VERTEX_ATTRIB_* slot.
const char* GLProgram::ATTRIBUTE_NAME_POSITION = "a_position";
const char* GLProgram::ATTRIBUTE_NAME_COLOR = "a_color";
const char* GLProgram::ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
const char* GLProgram::ATTRIBUTE_NAME_TEX_COORD1 = "a_texCoord1";
const char* GLProgram::ATTRIBUTE_NAME_TEX_COORD2 = "a_texCoord2";
const char* GLProgram::ATTRIBUTE_NAME_TEX_COORD3 = "a_texCoord3";
const char* GLProgram::ATTRIBUTE_NAME_NORMAL = "a_normal";
const char* GLProgram::ATTRIBUTE_NAME_BLEND_WEIGHT = "a_blendWeight";
const char* GLProgram::ATTRIBUTE_NAME_BLEND_INDEX = "a_blendIndex";
const char* GLProgram::ATTRIBUTE_NAME_TANGENT = "a_tangent";
const char* GLProgram::ATTRIBUTE_NAME_BINORMAL = "a_binormal";

namespace {

// GLSL ES needs a default float precision in fragment shaders.
constexpr const char* kVertexPrecision = "precision highp float;\nprecision highp int;\n";
constexpr const char* kFragmentPrecision = "precision mediump float;\nprecision mediump int;\n";

constexpr const char* kBuiltinUniforms =
    "uniform mat4 CC_PMatrix;\n"
    "uniform mat4 CC_MVMatrix;\n"
    "uniform mat4 CC_MVPMatrix;\n"
    "uniform mat3 CC_NormalMatrix;\n"
    "uniform vec4 CC_Time;\n"
    "uniform vec4 CC_SinTime;\n"
    "uniform vec4 CC_CosTime;\n"
    "uniform vec4 CC_Random01;\n"
    "uniform sampler2D CC_Texture0;\n"
    "uniform sampler2D CC_Texture1;\n"
    "uniform sampler2D CC_Texture2;\n"
    "uniform sampler2D CC_Texture3;\n"
    "//CC INCLUDES END\n\n";

// Fetches a shader or program log. The reported length counts the terminating NUL, which the final
// resize drops.
std::string infoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  if (length <= 0) return "";
  std::string log(std::size_t(length), '\0');
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, log.data());
  else
    glGetShaderInfoLog(object, length, nullptr, log.data());
  log.resize(std::strlen(log.c_str()));
  return log;
}

float random01() {
  // Default-seeded and shared by all programs, so the sequence is the same on every run.
  static std::minstd_rand generator;
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator);
}

}  // namespace

GLProgram* GLProgram::createWithByteArrays(const GLchar* vShaderByteArray, const GLchar* fShaderByteArray) {
  auto* program = new GLProgram();
  // init, link and updateUniforms must run in this order. On failure the object was never
  // autoreleased, so it is deleted directly, and its destructor frees any GL objects made so far.
  if (program->initWithByteArrays(vShaderByteArray, fShaderByteArray) && program->link()) {
    program->updateUniforms();
    program->autorelease();
    return program;
  }
  delete program;
  return nullptr;
}

GLProgram* GLProgram::createWithFilenames(const std::string& vShaderFilename,
                                          const std::string& fShaderFilename) {
  auto* program = new GLProgram();
  if (program->initWithFilenames(vShaderFilename, fShaderFilename) && program->link()) {
    program->updateUniforms();
    program->autorelease();
    return program;
  }
  delete program;
  return nullptr;
}

GLProgram::GLProgram() {
  // -1 marks a built-in the program lacks; it is the same value glGetUniformLocation returns for
  // an absent name.
  for (GLint& location : _builtInUniforms) location = -1;
}

GLProgram::~GLProgram() {
  // Shader handles are zeroed after link or a failed compile, so only the shaders of an unfinished
  // setup are deleted here.
  if (_vertShader) glDeleteShader(_vertShader);
  if (_fragShader) glDeleteShader(_fragShader);
  if (_program) GL::deleteProgram(_program);
}

bool GLProgram::initWithFilenames(const std::string& vShaderFilename, const std::string& fShaderFilename) {
  auto* files = FileUtils::getInstance();
  const std::string vertexSource = files->getStringFromFile(files->fullPathForFilename(vShaderFilename));
  const std::string fragmentSource = files->getStringFromFile(files->fullPathForFilename(fShaderFilename));
  // An empty file is treated as unreadable; when both files are empty, the vertex file is the one
  // named.
  if (vertexSource.empty() || fragmentSource.empty()) {
    log("GLProgram: cannot read shader %s",
        (vertexSource.empty() ? vShaderFilename : fShaderFilename).c_str());
    return false;
  }
  return initWithByteArrays(vertexSource.c_str(), fragmentSource.c_str());
}

bool GLProgram::initWithByteArrays(const GLchar* vShaderByteArray, const GLchar* fShaderByteArray) {
  if (!vShaderByteArray || !fShaderByteArray) {
    log("GLProgram: missing shader source");
    return false;
  }
  // If the fragment shader then fails, the vertex shader stays in _vertShader until the destructor
  // deletes it.
  if (!compileShader(&_vertShader, GL_VERTEX_SHADER, vShaderByteArray)) {
    log("GLProgram: ERROR: Failed to compile vertex shader");
    return false;
  }
  if (!compileShader(&_fragShader, GL_FRAGMENT_SHADER, fShaderByteArray)) {
    log("GLProgram: ERROR: Failed to compile fragment shader");
    return false;
  }
  _program = glCreateProgram();
  glAttachShader(_program, _vertShader);
  glAttachShader(_program, _fragShader);
  // Attribute bindings take effect at the next link, so they must be made before link().
  bindPredefinedVertexAttribs();
  return true;
}

bool GLProgram::compileShader(GLuint* shader, GLenum type, const GLchar* source) {
  // The precision lines and built-in declarations go first; see kBuiltinUniforms for the line
  // offset this adds.
  const std::string text = std::string(type == GL_VERTEX_SHADER ? kVertexPrecision : kFragmentPrecision) +
                           kBuiltinUniforms + source;
  const GLchar* sources[] = {text.c_str()};
  *shader = glCreateShader(type);
  glShaderSource(*shader, 1, sources, nullptr);
  glCompileShader(*shader);
  GLint status = GL_FALSE;
  glGetShaderiv(*shader, GL_COMPILE_STATUS, &status);
  if (status != GL_TRUE) {
    log("GLProgram: %s", infoLog(*shader, false).c_str());
    // The handle is zeroed so that link and the destructor do not delete it again.
    glDeleteShader(*shader);
    *shader = 0;
    return false;
  }
  return true;
}

void GLProgram::bindPredefinedVertexAttribs() {
  static const struct {
    const char* name;
    GLuint index;
  } attributes[] = {
      {ATTRIBUTE_NAME_POSITION, VERTEX_ATTRIB_POSITION},
      {ATTRIBUTE_NAME_COLOR, VERTEX_ATTRIB_COLOR},
      {ATTRIBUTE_NAME_TEX_COORD, VERTEX_ATTRIB_TEX_COORD},
      {ATTRIBUTE_NAME_TEX_COORD1, VERTEX_ATTRIB_TEX_COORD1},
      {ATTRIBUTE_NAME_TEX_COORD2, VERTEX_ATTRIB_TEX_COORD2},
      {ATTRIBUTE_NAME_TEX_COORD3, VERTEX_ATTRIB_TEX_COORD3},
      {ATTRIBUTE_NAME_NORMAL, VERTEX_ATTRIB_NORMAL},
      {ATTRIBUTE_NAME_BLEND_WEIGHT, VERTEX_ATTRIB_BLEND_WEIGHT},
      {ATTRIBUTE_NAME_BLEND_INDEX, VERTEX_ATTRIB_BLEND_INDEX},
      {ATTRIBUTE_NAME_TANGENT, VERTEX_ATTRIB_TANGENT},
      {ATTRIBUTE_NAME_BINORMAL, VERTEX_ATTRIB_BINORMAL},
  };
  // Binding a name the shader does not declare is allowed. The fixed indices let vertex setup code
  // use VERTEX_ATTRIB_* without querying each program.
  for (const auto& attribute : attributes) glBindAttribLocation(_program, attribute.index, attribute.name);
}

bool GLProgram::link() {
  // Fails when init did not get as far as creating the program.
  if (!_program) return false;
  glLinkProgram(_program);
  // The shaders are no longer needed once linked (or failed).
  if (_vertShader) glDeleteShader(_vertShader);
  if (_fragShader) glDeleteShader(_fragShader);
  // Zeroing the handles keeps the destructor from deleting them a second time.
  _vertShader = _fragShader = 0;
  GLint status = GL_FALSE;
  glGetProgramiv(_program, GL_LINK_STATUS, &status);
  // A failed link deletes the program and leaves _program at zero, so a later use() binds program
  // 0.
  if (status != GL_TRUE) {
    log("GLProgram: ERROR: Failed to link program: %s", infoLog(_program, true).c_str());
    GL::deleteProgram(_program);
    _program = 0;
    return false;
  }
  return true;
}

void GLProgram::updateUniforms() {
  static const char* const names[UNIFORM_MAX] = {
      UNIFORM_NAME_P_MATRIX, UNIFORM_NAME_MV_MATRIX, UNIFORM_NAME_MVP_MATRIX, UNIFORM_NAME_NORMAL_MATRIX,
      UNIFORM_NAME_TIME,     UNIFORM_NAME_SIN_TIME,  UNIFORM_NAME_COS_TIME,   UNIFORM_NAME_RANDOM01,
      UNIFORM_NAME_SAMPLER0, UNIFORM_NAME_SAMPLER1,  UNIFORM_NAME_SAMPLER2,   UNIFORM_NAME_SAMPLER3,
  };
  // Lookups need a linked program. A built-in the shader does not use, or that the linker
  // optimised out, stays at -1.
  for (int i = 0; i < UNIFORM_MAX; ++i) _builtInUniforms[i] = glGetUniformLocation(_program, names[i]);
  use();
  // Sampler i reads texture unit i, so CC_Texture2 is set to 2.
  for (int i = 0; i < 4; ++i)
    if (_builtInUniforms[UNIFORM_SAMPLER0 + i] != -1)
      setUniformLocationWith1i(_builtInUniforms[UNIFORM_SAMPLER0 + i], i);
  parseUserUniforms();
}

// Rebuilds the table of uniforms the shader declares itself, keyed by name; built-ins starting
// with CC_ are left to _builtInUniforms.
void GLProgram::parseUserUniforms() {
  _userUniforms.clear();
  GLint activeUniforms = 0;
  glGetProgramiv(_program, GL_ACTIVE_UNIFORMS, &activeUniforms);
  GLint maxLength = 0;
  glGetProgramiv(_program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
  // At least one byte, so data() is valid even when the program has no active uniforms.
  std::vector<GLchar> buffer(std::size_t(std::max(maxLength, 1)));
  for (GLint i = 0; i < activeUniforms; ++i) {
    Uniform uniform;
    GLsizei length = 0;
    glGetActiveUniform(_program, GLuint(i), maxLength, &length, &uniform.size, &uniform.type, buffer.data());
    uniform.name.assign(buffer.data(), std::size_t(length));
    if (uniform.name.compare(0, 3, "CC_") == 0) continue;
    // Arrays are reported as "name[0]"; they are addressed by the bare name.
    if (auto bracket = uniform.name.find('['); bracket != std::string::npos) uniform.name.resize(bracket);
    // For an array, the bare name resolves to element 0, so "lights[0]" is stored under "lights"
    // with the location of lights[0].
    uniform.location = glGetUniformLocation(_program, uniform.name.c_str());
    _userUniforms[uniform.name] = uniform;
  }
}

// The pointer stays valid until parseUserUniforms runs again and clears the map.
const GLProgram::Uniform* GLProgram::getUniform(const std::string& name) const {
  auto it = _userUniforms.find(name);
  return it == _userUniforms.end() ? nullptr : &it->second;
}

void GLProgram::use() {
  GL::useProgram(_program);
}

// Uncached GL queries that return -1 when the name is not active in the program.
GLint GLProgram::getAttribLocation(const std::string& attributeName) const {
  return glGetAttribLocation(_program, attributeName.c_str());
}

GLint GLProgram::getUniformLocation(const std::string& attributeName) const {
  return glGetUniformLocation(_program, attributeName.c_str());
}

// Uses the modelview on top of the Director's stack at the moment of the call.
void GLProgram::setUniformsForBuiltins() {
  setUniformsForBuiltins(Director::getInstance()->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW));
}

void GLProgram::setUniformsForBuiltins(const Mat4& modelView) {
  auto* director = Director::getInstance();
  const Mat4& projection = director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
  if (_builtInUniforms[UNIFORM_P_MATRIX] != -1)
    setUniformLocationWithMatrix4fv(_builtInUniforms[UNIFORM_P_MATRIX], projection.m, 1);
  if (_builtInUniforms[UNIFORM_MV_MATRIX] != -1)
    setUniformLocationWithMatrix4fv(_builtInUniforms[UNIFORM_MV_MATRIX], modelView.m, 1);
  if (_builtInUniforms[UNIFORM_MVP_MATRIX] != -1) {
    // Computed on the CPU on every call, with the projection applied after the modelview.
    const Mat4 mvp = projection * modelView;
    setUniformLocationWithMatrix4fv(_builtInUniforms[UNIFORM_MVP_MATRIX], mvp.m, 1);
  }
  if (_builtInUniforms[UNIFORM_NORMAL_MATRIX] != -1) {
    // The upper 3x3 of the modelview; the 2D engine has no non-uniform normals to correct.
    const GLfloat normal[9] = {modelView.m[0], modelView.m[1], modelView.m[2], modelView.m[4], modelView.m[5],
                               modelView.m[6], modelView.m[8], modelView.m[9], modelView.m[10]};
    setUniformLocationWithMatrix3fv(_builtInUniforms[UNIFORM_NORMAL_MATRIX], normal, 1);
  }
  const bool usesTime = _builtInUniforms[UNIFORM_TIME] != -1 || _builtInUniforms[UNIFORM_SIN_TIME] != -1 ||
                        _builtInUniforms[UNIFORM_COS_TIME] != -1;
  if (usesTime) {
    // Seconds derived from the frame count: 120 frames at 1/60 s gives 2, so CC_Time is (0.2, 2,
    // 4, 8) and CC_SinTime is (0.25, 0.5, 1, sin 2).
    const float time = float(director->getTotalFrames() * director->getAnimationInterval());
    if (_builtInUniforms[UNIFORM_TIME] != -1)
      setUniformLocationWith4f(_builtInUniforms[UNIFORM_TIME], time / 10.0f, time, time * 2, time * 4);
    if (_builtInUniforms[UNIFORM_SIN_TIME] != -1)
      setUniformLocationWith4f(_builtInUniforms[UNIFORM_SIN_TIME], time / 8.0f, time / 4.0f, time / 2.0f,
                               std::sin(time));
    if (_builtInUniforms[UNIFORM_COS_TIME] != -1)
      setUniformLocationWith4f(_builtInUniforms[UNIFORM_COS_TIME], time / 8.0f, time / 4.0f, time / 2.0f,
                               std::cos(time));
  }
  // Four fresh values on every call, so the cache almost never skips this upload.
  if (_builtInUniforms[UNIFORM_RANDOM01] != -1)
    setUniformLocationWith4f(_builtInUniforms[UNIFORM_RANDOM01], random01(), random01(), random01(),
                             random01());
}

// Keeps the last bytes sent to each location and returns true only when the new bytes differ, so
// callers upload only changed values. The first set of a location always uploads, since its stored
// entry starts empty.
bool GLProgram::updateUniformLocation(GLint location, const void* data, std::size_t bytes) {
  // -1 is what GL returns for an absent uniform; nothing is stored or sent for it.
  if (location < 0) return false;
  auto& stored = _uniformValues[location];
  if (stored.size() == bytes && std::memcmp(stored.data(), data, bytes) == 0) return false;
  stored.assign(static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + bytes);
  return true;
}

void GLProgram::setUniformLocationWith1i(GLint location, GLint i1) {
  if (updateUniformLocation(location, &i1, sizeof i1)) {
    // glUniform* writes to the current program, so this program is bound first.
    use();
    glUniform1i(location, i1);
  }
}

void GLProgram::setUniformLocationWith1f(GLint location, GLfloat f1) {
  if (updateUniformLocation(location, &f1, sizeof f1)) {
    use();
    glUniform1f(location, f1);
  }
}

// The scalar forms go through the vector setters and share their cache entries.
void GLProgram::setUniformLocationWith2f(GLint location, GLfloat f1, GLfloat f2) {
  const GLfloat v[] = {f1, f2};
  setUniformLocationWith2fv(location, v, 1);
}

void GLProgram::setUniformLocationWith3f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3) {
  const GLfloat v[] = {f1, f2, f3};
  setUniformLocationWith3fv(location, v, 1);
}

void GLProgram::setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4) {
  const GLfloat v[] = {f1, f2, f3, f4};
  setUniformLocationWith4fv(location, v, 1);
}

void GLProgram::setUniformLocationWith2fv(GLint location, const GLfloat* floats,
                                          unsigned int numberOfArrays) {
  // The cached size is components times count, so two vec2 values make 16 bytes.
  if (updateUniformLocation(location, floats, sizeof(GLfloat) * 2 * numberOfArrays)) {
    use();
    glUniform2fv(location, GLsizei(numberOfArrays), floats);
  }
}

void GLProgram::setUniformLocationWith3fv(GLint location, const GLfloat* floats,
                                          unsigned int numberOfArrays) {
  if (updateUniformLocation(location, floats, sizeof(GLfloat) * 3 * numberOfArrays)) {
    use();
    glUniform3fv(location, GLsizei(numberOfArrays), floats);
  }
}

void GLProgram::setUniformLocationWith4fv(GLint location, const GLfloat* floats,
                                          unsigned int numberOfArrays) {
  if (updateUniformLocation(location, floats, sizeof(GLfloat) * 4 * numberOfArrays)) {
    use();
    glUniform4fv(location, GLsizei(numberOfArrays), floats);
  }
}

void GLProgram::setUniformLocationWithMatrix3fv(GLint location, const GLfloat* matrixArray,
                                                unsigned int numberOfMatrices) {
  if (updateUniformLocation(location, matrixArray, sizeof(GLfloat) * 9 * numberOfMatrices)) {
    use();
    glUniformMatrix3fv(location, GLsizei(numberOfMatrices), GL_FALSE, matrixArray);
  }
}

void GLProgram::setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrixArray,
                                                unsigned int numberOfMatrices) {
  // Each 4x4 matrix caches 64 bytes; a matrix identical to the last one sent is not sent again.
  if (updateUniformLocation(location, matrixArray, sizeof(GLfloat) * 16 * numberOfMatrices)) {
    use();
    glUniformMatrix4fv(location, GLsizei(numberOfMatrices), GL_FALSE, matrixArray);
  }
}

}  // namespace cocos2d
