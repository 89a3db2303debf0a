/*
 * Holds the tint program under manual reference counting: attach builds a new program from the
 * shader files, release drops it, and program states can be made only while a program is held.
 */
#include "shader/Manager.h"

#include "renderer/CCGLProgram.h"
#include "renderer/CCGLProgramState.h"

namespace shader {

Manager::Manager() { registerInstance(this); }

Manager::~Manager() { setProgram(nullptr); }

void Manager::setProgram(cocos2d::GLProgram* program) {
  if (program == program_) return;
  if (program) program->retain();
  if (program_) program_->release();
  program_ = program;
}

// Each attach compiles the files afresh; a null result clears the held program.
void Manager::attach() { setProgram(cocos2d::GLProgram::createWithFilenames(kVertexFile, kFragmentFile)); }

void Manager::release() { setProgram(nullptr); }

cocos2d::GLProgramState* Manager::createProgramState() const {
  // GLProgramState::create would build a state around a null program.
  return program_ ? cocos2d::GLProgramState::create(program_) : nullptr;
}

}  // namespace shader
