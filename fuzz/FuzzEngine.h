#pragma once

// The engine as the reader fuzz targets use it: no window, the director without a view, and one scratch
// folder (removed at exit) as the resource root and the writable folder, so that the readers that take
// a file name read the bytes written there.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/CCAutoreleasePool.h"
#include "base/CCDirector.h"
#include "platform/CCFileUtils.h"

namespace fuzzengine {

struct ScratchFolder {
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tala-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path = pattern + "/";
  }
  ~ScratchFolder() { std::filesystem::remove_all(path); }
  std::string path;
};

inline const std::string& scratch() {
  static const ScratchFolder folder;
  return folder.path;
}

inline void useScratchFolder() {
  cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
  files->setDefaultResourceRootPath(scratch());
  files->setWritablePath(scratch());
}

// Writes the bytes to `name` in the scratch folder and answers its full path.
inline std::string write(const std::string& name, const std::uint8_t* data, std::size_t size) {
  const std::string path = scratch() + name;
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                               static_cast<std::streamsize>(size));
  return path;
}

// Empties the scratch folder of what a reader left there.
inline void clearScratch() {
  for (const auto& entry : std::filesystem::directory_iterator(scratch())) std::filesystem::remove_all(entry);
}

// Ends one input: what waits in the autorelease pool is released and the caches (font atlases, textures,
// files) are emptied, so that inputs do not depend on each other and nothing is left for the exit.
inline void endInput() {
  cocos2d::PoolManager::getInstance()->getCurrentPool()->clear();
  cocos2d::Director::getInstance()->purgeCachedData();
}

}  // namespace fuzzengine
