#include "editor-support/cocostudio/CsbRead.h"

#include <cstdint>

#include "platform/CCFileUtils.h"

namespace cocostudio::csbread {
namespace {

// A vtable of 4 bytes (itself only: no fields, a 4-byte object), then the table pointing back at it.
alignas(4) const std::uint8_t kEmptyTable[8] = {4, 0, 4, 0, 4, 0, 0, 0};

}  // namespace

const void* emptyTable() { return kEmptyTable + 4; }

ImageSource findImage(const std::string& path, int resourceType, bool frameFallback) {
  if (resourceType == 0) {
    if (!path.empty() && cocos2d::FileUtils::getInstance()->isFileExist(path)) return ImageSource::FILE;
    (void)frameFallback;
  }
  return ImageSource::NONE;
}

}  // namespace cocostudio::csbread
