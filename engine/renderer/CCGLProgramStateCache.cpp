/*
 * Maps each program pointer to one shared GLProgramState, created on first request and retained by
 * the cache, so repeated lookups for a program return the same object. States can be pruned once
 * nothing else references them, or all released at once, which the destructor also does.
 */
#include "renderer/CCGLProgramStateCache.h"

#include "renderer/CCGLProgramState.h"

namespace cocos2d {
namespace {
GLProgramStateCache* instance = nullptr;
}

GLProgramStateCache* GLProgramStateCache::getInstance() {
  if (!instance) instance = new GLProgramStateCache();
  return instance;
}

void GLProgramStateCache::destroyInstance() {
  delete instance;
  instance = nullptr;
}

GLProgramStateCache::~GLProgramStateCache() {
  removeAllGLProgramState();
}

GLProgramState* GLProgramStateCache::getGLProgramState(GLProgram* program) {
  if (auto it = _states.find(program); it != _states.end()) return it->second;
  // create autoreleases the new state, and the retain below keeps it alive past the pool drain. A
  // null program makes create fail, and nothing is stored.
  GLProgramState* state = GLProgramState::create(program);
  if (state) {
    state->retain();
    _states[program] = state;
  }
  return state;
}

void GLProgramStateCache::removeUnusedGLProgramState() {
  for (auto it = _states.begin(); it != _states.end();) {
    // A count of 1 means the cache's own retain is the only reference left.
    if (it->second->getReferenceCount() == 1) {
      it->second->release();
      // erase returns the following entry, so the loop carries on without touching the removed
      // one.
      it = _states.erase(it);
    } else {
      ++it;
    }
  }
}

void GLProgramStateCache::removeAllGLProgramState() {
  for (auto& [program, state] : _states) state->release();
  _states.clear();
}

}  // namespace cocos2d
