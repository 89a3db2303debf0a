#include "editor-support/cocostudio/CsbRead.h"

#include <cstdint>

#include "2d/CCSpriteFrameCache.h"
#include "platform/CCFileUtils.h"

namespace cocostudio::csbread {
namespace {

// A vtable of 4 bytes (itself only: no fields, a 4-byte object), then the table pointing back at it.
alignas(4) const std::uint8_t kEmptyTable[8] = {4, 0, 4, 0, 4, 0, 0, 0};

bool hasFrame(const std::string& name) {
  return !name.empty() && cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

}  // namespace

const void* emptyTable() { return kEmptyTable + 4; }

ImageSource findImage(const std::string& path, int resourceType, bool frameFallback) {
  if (resourceType == 0) {
    if (!path.empty() && cocos2d::FileUtils::getInstance()->isFileExist(path)) return ImageSource::FILE;
    return frameFallback && hasFrame(path) ? ImageSource::FRAME : ImageSource::NONE;
  }
  return resourceType == 1 && hasFrame(path) ? ImageSource::FRAME : ImageSource::NONE;
}

}  // namespace cocostudio::csbread
