#pragma once

#include <string>
#include <unordered_map>

#include "base/CCRef.h"

namespace cocos2d {

class Image;
class Texture2D;

// Textures by full path, shared by every user of the same image file.
class TextureCache : public Ref {
 public:
  TextureCache();
  ~TextureCache() override;

  // The texture of the file (found through FileUtils), loaded on first use. Null (with a log line)
  // when the file is missing or is no readable image.
  Texture2D* addImage(const std::string& filepath);
  // A texture from an already decoded image, cached under `key`.
  Texture2D* addImage(Image* image, const std::string& key);
  Texture2D* getTextureForKey(const std::string& key) const;

  // Drops textures held only by the cache.
  void removeUnusedTextures();
  void removeAllTextures();
  void removeTexture(Texture2D* texture);
  void removeTextureForKey(const std::string& key);

 private:
  std::unordered_map<std::string, Texture2D*> _textures;  // each retained
};

}  // namespace cocos2d
