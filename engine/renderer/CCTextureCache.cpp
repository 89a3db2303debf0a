/*
 * Keeps one retained Texture2D per key, normally the full path that FileUtils resolves. Lookups
 * and removals by key try the key as given first and then its resolved full path, so a relative
 * name and its full path reach the same entry. Each map entry holds exactly one reference,
 * released when the entry goes; the destructor removes them all.
 */
#include "renderer/CCTextureCache.h"

#include "base/CCConsole.h"
#include "platform/CCFileUtils.h"
#include "platform/CCImage.h"
#include "renderer/CCTexture2D.h"

namespace cocos2d {

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() {
  removeAllTextures();
}

Texture2D* TextureCache::addImage(const std::string& filepath) {
  const std::string fullpath = FileUtils::getInstance()->fullPathForFilename(filepath);
  // An unresolvable name returns null without the log line below.
  if (fullpath.empty()) return nullptr;
  // A cache hit is returned without an extra retain.
  if (Texture2D* texture = getTextureForKey(fullpath)) return texture;

  auto* image = new Image();
  Texture2D* texture = nullptr;
  if (image->initWithImageFile(fullpath)) {
    texture = new Texture2D();
    if (texture->initWithImage(image)) {
      // The new texture's initial reference becomes the map's reference.
      _textures.emplace(fullpath, texture);
    } else {
      texture->release();
      texture = nullptr;
    }
  }
  // The image is released whether or not decoding and upload succeeded.
  image->release();
  if (!texture) log("Couldn't create texture for file:%s in TextureCache", filepath.c_str());
  return texture;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
  if (!image) return nullptr;
  if (Texture2D* texture = getTextureForKey(key)) return texture;
  auto* texture = new Texture2D();
  if (!texture->initWithImage(image)) {
    texture->release();
    return nullptr;
  }
  _textures.emplace(key, texture);
  return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
  auto it = _textures.find(key);
  if (it == _textures.end()) it = _textures.find(FileUtils::getInstance()->fullPathForFilename(key));
  return it == _textures.end() ? nullptr : it->second;
}

void TextureCache::removeUnusedTextures() {
  for (auto it = _textures.begin(); it != _textures.end();) {
    // A count of 1 means only the map's own reference is left.
    if (it->second->getReferenceCount() == 1) {
      it->second->release();
      it = _textures.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::removeAllTextures() {
  for (auto& [key, texture] : _textures) texture->release();
  _textures.clear();
}

void TextureCache::removeTexture(Texture2D* texture) {
  // Every entry pointing at this texture is removed, releasing one reference per entry.
  for (auto it = _textures.begin(); it != _textures.end();) {
    if (it->second == texture) {
      texture->release();
      it = _textures.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::removeTextureForKey(const std::string& key) {
  auto it = _textures.find(key);
  if (it == _textures.end()) it = _textures.find(FileUtils::getInstance()->fullPathForFilename(key));
  if (it != _textures.end()) {
    it->second->release();
    _textures.erase(it);
  }
}

}  // namespace cocos2d
