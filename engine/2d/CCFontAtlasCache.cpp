/*
 * Keeps one shared FontAtlas per key in a function-local static map. TrueType keys combine the
 * resolved path, the rounded pixel size and the outline size, and bitmap-font keys combine the
 * path and the image offset. The cache owns one reference to each atlas, and purgeCachedData gives
 * that reference back.
 */
#include "2d/CCFontAtlasCache.h"

#include <cmath>

#include "2d/CCFontAtlas.h"
#include "2d/CCFontFNT.h"
#include "2d/CCFontFreeType.h"
#include "platform/CCFileUtils.h"

namespace cocos2d {

std::unordered_map<std::string, FontAtlas*>& FontAtlasCache::atlases() {
  static std::unordered_map<std::string, FontAtlas*> cache;
  return cache;
}

FontAtlas* FontAtlasCache::getFontAtlasTTF(const std::string& fontFilePath, float pixelSize, int outlineSize) {
  const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fontFilePath);
  // The pixel size is rounded, so requests for 15.6 and 16.4 both map to 16 and share the atlas
  // built at whichever size came first.
  const std::string key = "ttf:" + fullPath + "#" + std::to_string(std::lround(pixelSize)) + "/" + std::to_string(outlineSize);
  auto& cache = atlases();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  // If resolution yields no path, the name is passed on as given.
  FontFreeType* font = FontFreeType::create(fullPath.empty() ? fontFilePath : fullPath, pixelSize, outlineSize);
  if (!font) return nullptr;
  // The reference a new Ref starts with becomes the cache's own reference, so no retain is needed
  // here, unlike with the autoreleased atlas for bitmap fonts.
  auto* atlas = new FontAtlas(font);
  cache.emplace(key, atlas);
  return atlas;
}

FontAtlas* FontAtlasCache::getFontAtlasFNT(const std::string& fntFilePath, const Vec2& imageOffset) {
  const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fntFilePath);
  const std::string key =
      "fnt:" + fullPath + "#" + std::to_string(imageOffset.x) + "," + std::to_string(imageOffset.y);
  auto& cache = atlases();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  FontAtlas* atlas = FontFNT::createFontAtlas(fntFilePath, imageOffset);
  if (!atlas) return nullptr;
  atlas->retain();
  cache.emplace(key, atlas);
  return atlas;
}

void FontAtlasCache::purgeCachedData() {
  auto& cache = atlases();
  for (auto& [key, atlas] : cache) atlas->release();
  cache.clear();
}

}  // namespace cocos2d
