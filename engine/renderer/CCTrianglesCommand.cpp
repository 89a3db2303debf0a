/*
 * Holds the data of one triangles draw and sets the GL state it needs. init marks the command
 * batchable only when its program state has no uniforms, and canBatchWith requires this of both
 * commands.
 */
#include "renderer/CCTrianglesCommand.h"

#include "renderer/CCGLProgram.h"
#include "renderer/CCGLProgramState.h"
#include "renderer/ccGLStateCache.h"

namespace cocos2d {

void TrianglesCommand::init(float globalOrder, GLuint textureID, GLProgramState* glProgramState,
                            BlendFunc blendType, const Triangles& triangles, const Mat4& mv) {
  _globalOrder = globalOrder;
  _textureID = textureID;
  _glProgramState = glProgramState;
  _blendType = blendType;
  _triangles = triangles;
  _mv = mv;
  _batchable = glProgramState->getUniformCount() == 0;
}

// Different program states that share one program still count as the same.
bool TrianglesCommand::usesSameProgram(const TrianglesCommand& other) const {
  return _glProgramState->getGLProgram() == other._glProgramState->getGLProgram();
}

void TrianglesCommand::useMaterial() const {
  GL::bindTexture2D(_textureID);
  GL::blendFunc(_blendType.src, _blendType.dst);
  _glProgramState->apply(_mv);
}

}  // namespace cocos2d
