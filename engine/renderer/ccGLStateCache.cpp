/*
 * Mirrors the last program, blend factors, 2D texture bindings of the first four units, active
 * unit and vertex attribute flags, so each setter calls GL only when its value changes. Fields
 * start at -1, so the first call with any other value reaches GL. Attribute flags start at 0
 * instead, so disabling is skipped until a flag has been set.
 */
#include "renderer/ccGLStateCache.h"

namespace cocos2d::GL {
namespace {

constexpr int kMaxTextureUnits = 4;

struct Cache {
  GLuint program = GLuint(-1);
  GLenum blendSrc = GLenum(-1);
  GLenum blendDst = GLenum(-1);
  GLuint textures[kMaxTextureUnits] = {GLuint(-1), GLuint(-1), GLuint(-1), GLuint(-1)};
  GLenum activeTexture = GLenum(-1);
  std::uint32_t attributeFlags = 0;
};

Cache cache;

void setBlending(GLenum sfactor, GLenum dfactor) {
  // GL_ONE with GL_ZERO is a plain overwrite, so blending is switched off rather than configured.
  if (sfactor == GL_ONE && dfactor == GL_ZERO) {
    glDisable(GL_BLEND);
  } else {
    glEnable(GL_BLEND);
    glBlendFunc(sfactor, dfactor);
  }
}

}  // namespace

void invalidateStateCache() {
  cache = Cache();
}

void useProgram(GLuint program) {
  if (program != cache.program) {
    cache.program = program;
    glUseProgram(program);
  }
}

void deleteProgram(GLuint program) {
  // Forgets a deleted program so that a later useProgram with the same name is not skipped.
  if (program == cache.program) cache.program = GLuint(-1);
  glDeleteProgram(program);
}

void blendFunc(GLenum sfactor, GLenum dfactor) {
  if (sfactor != cache.blendSrc || dfactor != cache.blendDst) {
    cache.blendSrc = sfactor;
    cache.blendDst = dfactor;
    setBlending(sfactor, dfactor);
  }
}

void blendResetToCache() {
  // Resets the equation and re-applies the cached factors, for use after other code has changed
  // blending directly.
  glBlendEquation(GL_FUNC_ADD);
  setBlending(cache.blendSrc, cache.blendDst);
}

void activeTexture(GLenum texture) {
  if (texture != cache.activeTexture) {
    cache.activeTexture = texture;
    glActiveTexture(texture);
  }
}

void bindTexture2D(GLuint textureId) {
  bindTexture2DN(0, textureId);
}

void bindTexture2DN(GLuint textureUnit, GLuint textureId) {
  // Units beyond the cached ones are always bound, and nothing about them is recorded.
  if (textureUnit >= GLuint(kMaxTextureUnits)) {
    activeTexture(GL_TEXTURE0 + textureUnit);
    glBindTexture(GL_TEXTURE_2D, textureId);
    return;
  }
  if (cache.textures[textureUnit] != textureId) {
    cache.textures[textureUnit] = textureId;
    // Leaves the active unit switched to this unit.
    activeTexture(GL_TEXTURE0 + textureUnit);
    glBindTexture(GL_TEXTURE_2D, textureId);
  }
}

void deleteTexture(GLuint textureId) {
  // The deleted name is forgotten in every unit, so a new texture that reuses the name still gets
  // bound.
  for (GLuint& bound : cache.textures)
    if (bound == textureId) bound = GLuint(-1);
  glDeleteTextures(1, &textureId);
}

void enableVertexAttribs(std::uint32_t flags) {
  // Only bits 0 to 2 are compared, one per attribute index. The flags are stored exactly as
  // passed.
  for (int i = 0; i < 3; ++i) {
    const std::uint32_t bit = 1u << i;
    const bool wanted = (flags & bit) != 0;
    if (wanted != ((cache.attributeFlags & bit) != 0)) {
      if (wanted)
        glEnableVertexAttribArray(GLuint(i));
      else
        glDisableVertexAttribArray(GLuint(i));
    }
  }
  cache.attributeFlags = flags;
}

}  // namespace cocos2d::GL
