#pragma once

#include <string>
#include <unordered_map>

#include "math/Vec2.h"

namespace cocos2d {

class FontAtlas;

// Shares one atlas between every label of the same font: TrueType by file and pixel size, bitmap fonts
// by file and image offset. Atlases hold GL textures, so the director empties the cache before its GL
// context goes.
class FontAtlasCache {
 public:
  // Null when the font cannot be loaded (the loader logs why).
  static FontAtlas* getFontAtlasTTF(const std::string& fontFilePath, float pixelSize, int outlineSize = 0);
  static FontAtlas* getFontAtlasFNT(const std::string& fntFilePath, const Vec2& imageOffset = Vec2::ZERO);

  // Drops the cache's references; atlases still used by labels live on with them.
  static void purgeCachedData();

 private:
  static std::unordered_map<std::string, FontAtlas*>& atlases();
};

}  // namespace cocos2d
