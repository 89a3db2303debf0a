#pragma once

#include "base/ccTypes.h"
#include "math/Mat4.h"
#include "renderer/CCRenderCommand.h"

namespace cocos2d {

class GLProgramState;

// Textured, coloured triangles. The renderer transforms the vertices by the modelview on the CPU and
// draws consecutive commands of the same texture, program and blending in one call.
class TrianglesCommand : public RenderCommand {
 public:
  struct Triangles {
    V3F_C4B_T2F* verts = nullptr;
    unsigned short* indices = nullptr;
    int vertCount = 0;
    int indexCount = 0;
  };

  TrianglesCommand() : RenderCommand(Type::TRIANGLES_COMMAND) {}

  // The vertices and indices are read when the renderer executes the command, not copied here.
  void init(float globalOrder, GLuint textureID, GLProgramState* glProgramState, BlendFunc blendType,
            const Triangles& triangles, const Mat4& mv);

  // Binds the texture, sets the blending and applies the program state.
  void useMaterial() const;
  // False when either command's program state carries uniforms of its own.
  bool canBatchWith(const TrianglesCommand& other) const {
    if (!_batchable || !other._batchable || _textureID != other._textureID || !(_blendType == other._blendType))
      return false;
    return _glProgramState == other._glProgramState || usesSameProgram(other);
  }

  GLuint getTextureID() const { return _textureID; }
  GLProgramState* getGLProgramState() const { return _glProgramState; }
  BlendFunc getBlendType() const { return _blendType; }
  const Triangles& getTriangles() const { return _triangles; }
  int getVertexCount() const { return _triangles.vertCount; }
  int getIndexCount() const { return _triangles.indexCount; }
  const Mat4& getModelView() const { return _mv; }

 private:
  bool usesSameProgram(const TrianglesCommand& other) const;

  GLuint _textureID = 0;
  GLProgramState* _glProgramState = nullptr;
  BlendFunc _blendType = BlendFunc::DISABLE;
  Triangles _triangles;
  Mat4 _mv;
  bool _batchable = true;
};

}  // namespace cocos2d
