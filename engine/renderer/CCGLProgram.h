#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "base/CCRef.h"
#include "math/Mat4.h"
#include "platform/CCGL.h"

namespace cocos2d {

// A linked shader program. Sources get the engine's precision header and built-in uniform block
// prepended; the engine's attribute names are bound to fixed locations before linking.
class GLProgram : public Ref {
 public:
  enum {
    VERTEX_ATTRIB_POSITION,
    VERTEX_ATTRIB_COLOR,
    VERTEX_ATTRIB_TEX_COORD,
    VERTEX_ATTRIB_TEX_COORD1,
    VERTEX_ATTRIB_TEX_COORD2,
    VERTEX_ATTRIB_TEX_COORD3,
    VERTEX_ATTRIB_NORMAL,
    VERTEX_ATTRIB_BLEND_WEIGHT,
    VERTEX_ATTRIB_BLEND_INDEX,
    VERTEX_ATTRIB_TANGENT,
    VERTEX_ATTRIB_BINORMAL,
    VERTEX_ATTRIB_MAX,
  };

  enum {
    UNIFORM_P_MATRIX,
    UNIFORM_MV_MATRIX,
    UNIFORM_MVP_MATRIX,
    UNIFORM_NORMAL_MATRIX,
    UNIFORM_TIME,
    UNIFORM_SIN_TIME,
    UNIFORM_COS_TIME,
    UNIFORM_RANDOM01,
    UNIFORM_SAMPLER0,
    UNIFORM_SAMPLER1,
    UNIFORM_SAMPLER2,
    UNIFORM_SAMPLER3,
    UNIFORM_MAX,
  };

  static const char* SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP;
  static const char* SHADER_NAME_LABEL_NORMAL;
  static const char* SHADER_NAME_POSITION_LENGTH_TEXTURE_COLOR;
  static const char* SHADER_NAME_POSITION_COLOR_TEXASPOINTSIZE;

  static const char* UNIFORM_NAME_P_MATRIX;
  static const char* UNIFORM_NAME_MV_MATRIX;
  static const char* UNIFORM_NAME_MVP_MATRIX;
  static const char* UNIFORM_NAME_NORMAL_MATRIX;
  static const char* UNIFORM_NAME_TIME;
  static const char* UNIFORM_NAME_SIN_TIME;
  static const char* UNIFORM_NAME_COS_TIME;
  static const char* UNIFORM_NAME_RANDOM01;
  static const char* UNIFORM_NAME_SAMPLER0;
  static const char* UNIFORM_NAME_SAMPLER1;
  static const char* UNIFORM_NAME_SAMPLER2;
  static const char* UNIFORM_NAME_SAMPLER3;

  static const char* ATTRIBUTE_NAME_POSITION;
  static const char* ATTRIBUTE_NAME_COLOR;
  static const char* ATTRIBUTE_NAME_TEX_COORD;
  static const char* ATTRIBUTE_NAME_TEX_COORD1;
  static const char* ATTRIBUTE_NAME_TEX_COORD2;
  static const char* ATTRIBUTE_NAME_TEX_COORD3;
  static const char* ATTRIBUTE_NAME_NORMAL;
  static const char* ATTRIBUTE_NAME_BLEND_WEIGHT;
  static const char* ATTRIBUTE_NAME_BLEND_INDEX;
  static const char* ATTRIBUTE_NAME_TANGENT;
  static const char* ATTRIBUTE_NAME_BINORMAL;

  // An active uniform the program declares beyond the built-in "CC_" ones.
  struct Uniform {
    GLint location;
    GLint size;
    GLenum type;
    std::string name;
  };

  // Compiled, linked, with uniforms looked up; autoreleased. Null (and a log line) when a shader
  // fails to compile or the program fails to link.
  static GLProgram* createWithByteArrays(const GLchar* vShaderByteArray, const GLchar* fShaderByteArray);
  // The same from two files found through FileUtils; null also when a file is missing or empty.
  static GLProgram* createWithFilenames(const std::string& vShaderFilename,
                                        const std::string& fShaderFilename);

  GLProgram();
  ~GLProgram() override;

  bool initWithByteArrays(const GLchar* vShaderByteArray, const GLchar* fShaderByteArray);
  bool initWithFilenames(const std::string& vShaderFilename, const std::string& fShaderFilename);
  bool link();
  // Looks up the built-in uniform locations and the user uniforms; fixes the samplers to units 0..3.
  void updateUniforms();
  void use();

  GLint getAttribLocation(const std::string& attributeName) const;
  GLint getUniformLocation(const std::string& attributeName) const;
  // Location of a built-in uniform (UNIFORM_*), -1 when the program does not use it.
  GLint getBuiltinUniformLocation(int uniform) const { return _builtInUniforms[uniform]; }
  const Uniform* getUniform(const std::string& name) const;
  const std::unordered_map<std::string, Uniform>& getUserUniforms() const { return _userUniforms; }

  // Sets the built-in uniforms the shader uses: projection from the director, the given modelview,
  // time from the director's frame count.
  void setUniformsForBuiltins();
  void setUniformsForBuiltins(const Mat4& modelView);

  // Uploads skip values equal to what the location already holds.
  void setUniformLocationWith1i(GLint location, GLint i1);
  void setUniformLocationWith1f(GLint location, GLfloat f1);
  void setUniformLocationWith2f(GLint location, GLfloat f1, GLfloat f2);
  void setUniformLocationWith3f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3);
  void setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4);
  void setUniformLocationWith2fv(GLint location, const GLfloat* floats, unsigned int numberOfArrays);
  void setUniformLocationWith3fv(GLint location, const GLfloat* floats, unsigned int numberOfArrays);
  void setUniformLocationWith4fv(GLint location, const GLfloat* floats, unsigned int numberOfArrays);
  void setUniformLocationWithMatrix3fv(GLint location, const GLfloat* matrixArray,
                                       unsigned int numberOfMatrices);
  void setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrixArray,
                                       unsigned int numberOfMatrices);

  GLuint getProgram() const { return _program; }

 private:
  bool compileShader(GLuint* shader, GLenum type, const GLchar* source);
  void bindPredefinedVertexAttribs();
  void parseUserUniforms();
  // True when the stored value for `location` differs from `data` (and stores it).
  bool updateUniformLocation(GLint location, const void* data, std::size_t bytes);

  GLuint _program = 0;
  GLuint _vertShader = 0;
  GLuint _fragShader = 0;
  GLint _builtInUniforms[UNIFORM_MAX];
  std::unordered_map<std::string, Uniform> _userUniforms;
  std::unordered_map<GLint, std::vector<unsigned char>> _uniformValues;
};

}  // namespace cocos2d
