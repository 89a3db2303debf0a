#pragma once

#include <string>
#include <unordered_map>

namespace cocos2d {

class GLProgram;

// Programs by name: the engine's built-in ones, loaded on first use, and any added by the program.
class GLProgramCache {
 public:
  static GLProgramCache* getInstance();
  static void destroyInstance();

  // Null when no program has that name.
  GLProgram* getGLProgram(const std::string& key);
  // Retains the program; replaces (and releases) any program stored under the same key.
  void addGLProgram(GLProgram* program, const std::string& key);
  void loadDefaultGLPrograms();

 private:
  GLProgramCache() = default;
  ~GLProgramCache();

  std::unordered_map<std::string, GLProgram*> _programs;
};

}  // namespace cocos2d
