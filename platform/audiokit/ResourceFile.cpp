/*
 * Turns a kit path into a file path. File-system paths stay as given, resource paths go through
 * the engine's search paths, and any other path type gives an empty result.
 */
#include "audiokit/ResourceFile.h"

#include "audiokit/KitLog.h"
#include "platform/CCFileUtils.h"

namespace audiokit {

std::string resolvePath(const char* path, CkPathType pathType) {
  std::string full;
  if (path && *path) {
    if (pathType == kCkPathType_FileSystem) {
      full = path;
    } else if (pathType == kCkPathType_Resource) {
      full = cocos2d::FileUtils::getInstance()->fullPathForFilename(path);
    }
  }
  // A null path is logged as an empty name.
  if (full.empty()) kitLog("cannot find \"%s\" (path type %d)", path ? path : "", int(pathType));
  return full;
}

}  // namespace audiokit
