/*
 * Keeps one shared map from frame names to retained sprite frames, filled from atlas property
 * lists in four layouts, along with their aliases. Each plist is recorded in _loadedFileNames so
 * that it is parsed once. _framesOfFile records which names a plist added, so
 * removeSpriteFramesFromFile can drop them. Lookups try the name first and then an alias. The
 * removal methods release the cache's reference and clear the loaded set where a file may need
 * reloading.
 */
#include "2d/CCSpriteFrameCache.h"

#include <cmath>

#include "2d/CCSpriteFrame.h"
#include "base/CCConsole.h"
#include "base/CCDirector.h"
#include "deprecated/CCNS.h"
#include "editor-support/cocostudio/ActionTimeline/CSLoader.h"
#include "platform/CCFileUtils.h"
#include "renderer/CCTexture2D.h"
#include "renderer/CCTextureCache.h"

namespace cocos2d {
namespace {

SpriteFrameCache* instance = nullptr;

const Value& field(const ValueMap& map, const std::string& key) {
  // A missing key yields Value::Null; the map is const, so nothing is inserted.
  auto it = map.find(key);
  return it == map.end() ? Value::Null : it->second;
}

std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // Keeps the trailing slash: "a/b/c.plist" gives "a/b/", and a name without a slash gives an
  // empty string.
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

Texture2D* loadTexture(const std::string& path) {
  TextureCache* cache = Director::getInstance()->getTextureCache();
  Texture2D* texture = cache ? cache->addImage(path) : nullptr;
  if (!texture) log("SpriteFrameCache: cannot load the texture %s", path.c_str());
  // Inside a pixel-exact layout load the atlas keeps nearest-neighbour filtering for every later user.
  if (texture && CSLoader::getInstance()->isAliasTexture()) texture->setAliasTexParameters();
  return texture;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
  // Created on first use; after destroyInstance, the next call creates a fresh cache.
  if (!instance) instance = new SpriteFrameCache();
  return instance;
}

void SpriteFrameCache::destroyInstance() {
  delete instance;
  instance = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() {
  removeSpriteFrames();
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
  // A plist already loaded is not read again.
  if (_loadedFileNames.count(plist)) return;
  FileUtils* files = FileUtils::getInstance();
  const std::string fullPath = files->fullPathForFilename(plist);
  // A path that cannot be resolved yields an empty map, which is logged below.
  const ValueMap dictionary = fullPath.empty() ? ValueMap() : files->getValueMapFromFile(fullPath);
  if (dictionary.empty()) {
    log("SpriteFrameCache: cannot read the atlas %s", plist.c_str());
    return;
  }
  std::string texturePath = field(field(dictionary, "metadata").asValueMap(), "textureFileName").asString();
  if (!texturePath.empty()) {
    // Example: "/res/ui/hero.plist" with textureFileName "hero.png" gives "/res/ui/hero.png".
    texturePath = directoryOf(fullPath) + texturePath;
  } else {
    texturePath = fullPath;
    const std::size_t dot = texturePath.rfind('.');
    // The extension is cut only when the dot follows the first character of the file name, so
    // "/res/.hidden" becomes "/res/.hidden.png".
    if (dot != std::string::npos && dot > texturePath.rfind('/') + 1) texturePath.erase(dot);
    texturePath += ".png";
  }
  if (Texture2D* texture = loadTexture(texturePath)) {
    addSpriteFramesWithDictionary(dictionary, texture, plist);
    // Only a texture that loads marks the plist as loaded, so a failed load can be retried.
    _loadedFileNames.insert(plist);
  }
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName) {
  // If the texture fails to load, the plist is not read.
  if (Texture2D* texture = loadTexture(textureFileName)) addSpriteFramesWithFile(plist, texture);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
  // A null texture, or a plist already loaded, changes nothing.
  if (_loadedFileNames.count(plist) || !texture) return;
  FileUtils* files = FileUtils::getInstance();
  const std::string fullPath = files->fullPathForFilename(plist);
  const ValueMap dictionary = fullPath.empty() ? ValueMap() : files->getValueMapFromFile(fullPath);
  if (dictionary.empty()) {
    log("SpriteFrameCache: cannot read the atlas %s", plist.c_str());
    return;
  }
  addSpriteFramesWithDictionary(dictionary, texture, plist);
  _loadedFileNames.insert(plist);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
  return _loadedFileNames.count(plist) != 0;
}

void SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& dictionary, Texture2D* texture,
                                                     const std::string& plist) {
  const int format = field(field(dictionary, "metadata").asValueMap(), "format").asInt();
  // Only the layouts 0 to 3 are read.
  if (format < 0 || format > 3) {
    log("SpriteFrameCache: the atlas %s has the unknown format %d", plist.c_str(), format);
    return;
  }
  // operator[] creates the plist's name list even if no frame ends up added.
  std::vector<std::string>& names = _framesOfFile[plist];
  for (const auto& [name, value] : field(dictionary, "frames").asValueMap()) {
    // First one wins: an existing name, from this file or another, is kept and is not recorded
    // under this plist.
    if (_spriteFrames.count(name)) continue;
    const ValueMap& frame = value.asValueMap();
    SpriteFrame* spriteFrame = nullptr;
    if (format == 0) {
      const Rect rect(field(frame, "x").asFloat(), field(frame, "y").asFloat(), field(frame, "width").asFloat(),
                      field(frame, "height").asFloat());
      const Vec2 offset(field(frame, "offsetX").asFloat(), field(frame, "offsetY").asFloat());
      // Magnitudes taken in floating point: the least int has none as an int.
      const Size original(std::fabs(float(field(frame, "originalWidth").asInt())),
                          std::fabs(float(field(frame, "originalHeight").asInt())));
      spriteFrame = SpriteFrame::createWithTexture(texture, rect, false, offset, original);
    } else if (format == 1 || format == 2) {
      // Layout 1 has no rotation field.
      const bool rotated = format == 2 && field(frame, "rotated").asBool();
      spriteFrame = SpriteFrame::createWithTexture(texture, RectFromString(field(frame, "frame").asString()), rotated,
                                                   PointFromString(field(frame, "offset").asString()),
                                                   SizeFromString(field(frame, "sourceSize").asString()));
    } else {
      const Size spriteSize = SizeFromString(field(frame, "spriteSize").asString());
      const Rect textureRect = RectFromString(field(frame, "textureRect").asString());
      for (const Value& alias : field(frame, "aliases").asValueVector()) {
        // A clash is only logged: the later alias replaces the earlier one. Aliases are recorded
        // even if the frame is rejected below.
        if (_aliases.count(alias.asString()))
          log("SpriteFrameCache: the alias %s is already in use", alias.asString().c_str());
        _aliases[alias.asString()] = name;
      }
      // The rectangle takes its origin from textureRect and its size from spriteSize.
      spriteFrame = SpriteFrame::createWithTexture(
          texture, Rect(textureRect.origin, spriteSize), field(frame, "textureRotated").asBool(),
          PointFromString(field(frame, "spriteOffset").asString()),
          SizeFromString(field(frame, "spriteSourceSize").asString()));
    }
    // A frame outside its texture is skipped and not listed under the plist.
    if (!spriteFrame || !spriteFrame->isInsideTexture()) {
      log("SpriteFrameCache: the frame %s of %s lies outside its texture", name.c_str(), plist.c_str());
      continue;
    }
    addSpriteFrame(spriteFrame, name);
    names.push_back(name);
  }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& frameName) {
  if (!frame) return;
  frame->retain();
  // The new frame is retained before a replaced one is released. Re-adding the same frame retains
  // and releases it once each, so its count is unchanged.
  auto [it, inserted] = _spriteFrames.try_emplace(frameName, frame);
  if (!inserted) {
    it->second->release();
    it->second = frame;
  }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = _spriteFrames.find(name);
  if (it == _spriteFrames.end()) {
    // Aliases are consulted only on a miss, so a real frame name shadows an alias of the same
    // name.
    auto alias = _aliases.find(name);
    if (alias != _aliases.end()) it = _spriteFrames.find(alias->second);
  }
  return it == _spriteFrames.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrames() {
  for (auto& [name, frame] : _spriteFrames) frame->release();
  _spriteFrames.clear();
  _aliases.clear();
  _framesOfFile.clear();
  _loadedFileNames.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
  bool removed = false;
  for (auto it = _spriteFrames.begin(); it != _spriteFrames.end();) {
    // A count of one means the cache's retain is the only reference.
    if (it->second->getReferenceCount() == 1) {
      it->second->release();
      // erase returns the next iterator, so the loop goes on safely.
      it = _spriteFrames.erase(it);
      removed = true;
    } else {
      ++it;
    }
  }
  // A file whose frames went may be loaded again.
  if (removed) _loadedFileNames.clear();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  std::string key = name;
  if (auto alias = _aliases.find(name); alias != _aliases.end()) {
    key = alias->second;
    // Only this alias is removed; other aliases that point to the same frame remain.
    _aliases.erase(alias);
  }
  if (auto it = _spriteFrames.find(key); it != _spriteFrames.end()) {
    it->second->release();
    _spriteFrames.erase(it);
  }
  // The whole loaded set is cleared, so any plist may be read again; at that point only its
  // missing names are added.
  _loadedFileNames.clear();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
  auto file = _framesOfFile.find(plist);
  if (file == _framesOfFile.end()) return;
  for (const std::string& name : file->second) {
    // Names already removed by other calls are skipped by the find.
    if (auto it = _spriteFrames.find(name); it != _spriteFrames.end()) {
      it->second->release();
      _spriteFrames.erase(it);
    }
  }
  _framesOfFile.erase(file);
  // The plist may now be loaded again.
  _loadedFileNames.erase(plist);
}

}  // namespace cocos2d
