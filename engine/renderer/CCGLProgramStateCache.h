#pragma once

#include <unordered_map>

namespace cocos2d {

class GLProgram;
class GLProgramState;

// The shared program state of each program (GLProgramState::getOrCreateWithGLProgram).
class GLProgramStateCache {
 public:
  static GLProgramStateCache* getInstance();
  static void destroyInstance();

  GLProgramState* getGLProgramState(GLProgram* program);
  // Drops states held only by the cache.
  void removeUnusedGLProgramState();
  void removeAllGLProgramState();

 private:
  GLProgramStateCache() = default;
  ~GLProgramStateCache();

  std::unordered_map<GLProgram*, GLProgramState*> _states;  // each state retained
};

}  // namespace cocos2d
