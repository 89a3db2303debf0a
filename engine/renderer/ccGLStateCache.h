#pragma once

#include <cstdint>

#include "platform/CCGL.h"

namespace cocos2d {

// GL state the engine sets often, cached so repeated draws skip redundant calls. Code that changes
// this state with raw GL calls must call invalidateStateCache() afterwards.
namespace GL {

enum {
  VERTEX_ATTRIB_FLAG_NONE = 0,
  VERTEX_ATTRIB_FLAG_POSITION = 1 << 0,
  VERTEX_ATTRIB_FLAG_COLOR = 1 << 1,
  VERTEX_ATTRIB_FLAG_TEX_COORD = 1 << 2,
  VERTEX_ATTRIB_FLAG_POS_COLOR_TEX =
      (VERTEX_ATTRIB_FLAG_POSITION | VERTEX_ATTRIB_FLAG_COLOR | VERTEX_ATTRIB_FLAG_TEX_COORD),
};

void invalidateStateCache();
void useProgram(GLuint program);
void deleteProgram(GLuint program);
void blendFunc(GLenum sfactor, GLenum dfactor);
void blendResetToCache();
void bindTexture2D(GLuint textureId);
void bindTexture2DN(GLuint textureUnit, GLuint textureId);
void deleteTexture(GLuint textureId);
void activeTexture(GLenum texture);
// Enables the attributes whose flag bits are set and disables the others (of the first three).
void enableVertexAttribs(std::uint32_t flags);

}  // namespace GL
}  // namespace cocos2d
