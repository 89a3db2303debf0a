// The loader's timeline entry points: ".csb" layouts only.
#include "base/CCConsole.h"
#include "editor-support/cocostudio/ActionTimeline/CCActionTimelineCache.h"
#include "editor-support/cocostudio/ActionTimeline/CSLoader.h"

using cocostudio::timeline::ActionTimeline;
using cocostudio::timeline::ActionTimelineCache;

namespace cocos2d {

namespace {

// The text after the last '.' must equal "csb" exactly: "x.csb" passes, while "x.CSB", "csb" with
// no dot and "x.csbx" are refused.
bool isLayoutName(const std::string& filename) {
  const std::size_t dot = filename.find_last_of('.');
  if (dot != std::string::npos && filename.compare(dot + 1, std::string::npos, "csb") == 0) return true;
  log("CSLoader: %s is not a .csb layout; no timeline", filename.c_str());
  return false;
}

}  // namespace

ActionTimeline* CSLoader::createTimeline(const std::string& filename) {
  // This overload goes through the cache by name; the Data overload below parses the given bytes
  // and the name only supplies the suffix.
  return isLayoutName(filename) ? ActionTimelineCache::getInstance()->createActionWithFlatBuffersFile(filename)
                                : nullptr;
}

ActionTimeline* CSLoader::createTimeline(const Data& data, const std::string& filename) {
  return isLayoutName(filename) ? ActionTimelineCache::getInstance()->createActionWithDataBuffer(data, filename)
                                : nullptr;
}

ActionTimeline* CSLoader::createTimelineWithDirectory(const std::string& directory, const std::string& fileName) {
  CSLoader* loader = getInstance();
  loader->setBaseDirectory(directory);
  ActionTimeline* action = createTimeline(loader->getPathWithBaseDirectory(fileName));
  // Cleared rather than restored to an earlier value; the alias flag is not touched on this path.
  loader->_baseDirectory.clear();
  return action;
}

}  // namespace cocos2d
