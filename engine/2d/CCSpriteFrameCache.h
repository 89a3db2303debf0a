#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/CCValue.h"

namespace cocos2d {

class SpriteFrame;
class Texture2D;

// The sprite frames of texture atlases, by frame name, loaded from atlas property lists (formats 0 to
// 3). Names are global: when two atlases share a name, the first frame loaded keeps it.
class SpriteFrameCache {
 public:
  static SpriteFrameCache* getInstance();
  static void destroyInstance();

  // The texture is the metadata's "textureFileName" (relative to the plist), else the plist's name with
  // ".png". A missing or unreadable plist or texture adds nothing (with a log line); frames that lie
  // outside their texture are skipped with a log line.
  void addSpriteFramesWithFile(const std::string& plist);
  void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName);
  void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
  bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

  void addSpriteFrame(SpriteFrame* frame, const std::string& frameName);
  // Null when no frame has the name (nor an alias of it).
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;

  void removeSpriteFrames();
  // Frames held by nobody but the cache.
  void removeUnusedSpriteFrames();
  void removeSpriteFrameByName(const std::string& name);
  void removeSpriteFramesFromFile(const std::string& plist);

 private:
  SpriteFrameCache() = default;
  ~SpriteFrameCache();
  void addSpriteFramesWithDictionary(const ValueMap& dictionary, Texture2D* texture, const std::string& plist);

  std::unordered_map<std::string, SpriteFrame*> _spriteFrames;  // retained
  std::unordered_map<std::string, std::string> _aliases;
  std::unordered_map<std::string, std::vector<std::string>> _framesOfFile;
  std::unordered_set<std::string> _loadedFileNames;
};

}  // namespace cocos2d
