/*
 * Keeps one process-wide map from name to linked program. The first getInstance call builds it and
 * compiles the four built-in programs under their SHADER_NAME_ keys. addGLProgram retains each
 * program it stores and the destructor releases them all, so the cache holds one reference per
 * entry for as long as it lives.
 */
#include "renderer/CCGLProgramCache.h"

#include "renderer/CCGLProgram.h"
#include "renderer/ccShaders.h"

namespace cocos2d {
namespace {
// Set by getInstance, deleted and reset by destroyInstance; a later getInstance builds a fresh
// cache and compiles the built-ins again.
GLProgramCache* instance = nullptr;
}

GLProgramCache* GLProgramCache::getInstance() {
  if (!instance) {
    instance = new GLProgramCache();
    // The built-ins are compiled here, so the first getInstance call needs a current GL context.
    instance->loadDefaultGLPrograms();
  }
  return instance;
}

void GLProgramCache::destroyInstance() {
  delete instance;
  instance = nullptr;
}

GLProgramCache::~GLProgramCache() {
  for (auto& [key, program] : _programs) program->release();
}

void GLProgramCache::loadDefaultGLPrograms() {
  // A program that fails to compile comes back null and addGLProgram skips it, so getGLProgram
  // then returns null for that name.
  addGLProgram(
      GLProgram::createWithByteArrays(ccPositionTextureColor_noMVP_vert, ccPositionTextureColor_noMVP_frag),
      GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
  addGLProgram(GLProgram::createWithByteArrays(ccPositionTextureColor_noMVP_vert, ccLabelNormal_frag),
               GLProgram::SHADER_NAME_LABEL_NORMAL);
  addGLProgram(
      GLProgram::createWithByteArrays(ccPositionColorLengthTexture_vert, ccPositionColorLengthTexture_frag),
      GLProgram::SHADER_NAME_POSITION_LENGTH_TEXTURE_COLOR);
  addGLProgram(GLProgram::createWithByteArrays(ccPositionColorTextureAsPointsize_vert, ccPositionColor_frag),
               GLProgram::SHADER_NAME_POSITION_COLOR_TEXASPOINTSIZE);
}

GLProgram* GLProgramCache::getGLProgram(const std::string& key) {
  auto it = _programs.find(key);
  return it == _programs.end() ? nullptr : it->second;
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& key) {
  if (!program) return;
  // Retained before the map is touched, so re-adding the program already stored under key (release
  // old, assign new) never drops its count to zero in between.
  program->retain();
  auto [it, inserted] = _programs.try_emplace(key, program);
  // The key is already taken: the old program loses the cache's reference and the new one takes
  // its slot.
  if (!inserted) {
    it->second->release();
    it->second = program;
  }
}

}  // namespace cocos2d
