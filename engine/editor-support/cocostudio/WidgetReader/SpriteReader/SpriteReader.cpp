/*
 * Builds a cocos2d::Sprite. It applies the plain-node rules first, then the image that findImage
 * resolves, a blend function when both factors are valid, and the colour and flips. When the
 * options are absent, each field reads through the empty table, so the sprite is created with no
 * image and default properties.
 */
#include "editor-support/cocostudio/WidgetReader/SpriteReader/SpriteReader.h"

#include "2d/CCSprite.h"
#include "2d/CCSpriteFrameCache.h"
#include "base/CCConsole.h"
#include "editor-support/cocostudio/ActionTimeline/CSLoader.h"
#include "editor-support/cocostudio/CsbRead.h"
#include "editor-support/cocostudio/WidgetReader/NodeReader/NodeReader.h"

namespace cocostudio {
namespace {

// glBlendFunc's factors: ZERO, ONE, SRC_COLOR (0x300) to SRC_ALPHA_SATURATE (0x308), and the constant
// colour and alpha factors (0x8001 to 0x8004).
bool isBlendFactor(int factor) {
  return factor == 0 || factor == 1 || (factor >= 0x300 && factor <= 0x308) || (factor >= 0x8001 && factor <= 0x8004);
}

}  // namespace

cocos2d::Node* SpriteReader::createNodeWithFlatBuffers(const csb::SpriteOptions* optionsOrNull) {
  using namespace csbread;
  const csb::SpriteOptions& options = orEmpty(optionsOrNull);
  cocos2d::Sprite* sprite = cocos2d::Sprite::create();
  if (!sprite) return nullptr;
  // Runs before the image so the node's name is already set when a missing image is logged.
  NodeReader::setPropsWithFlatBuffers(sprite, options.nodeOptions());

  const csb::ResourceData& file = orEmpty(options.fileNameData());
  cocos2d::CSLoader* loader = cocos2d::CSLoader::getInstance();
  const std::string path = loader->getPathWithBaseDirectory(str(file.path()));
  switch (findImage(path, file.resourceType(), false)) {
    case ImageSource::FILE:
      sprite->setTexture(path);
      break;
    case ImageSource::FRAME:
      // A FRAME result means the frame cache already holds a frame by this name, so the lookup
      // here finds it.
      sprite->setSpriteFrame(cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(path));
      break;
    case ImageSource::NONE:
      // The atlas path is reported only to help locate the missing image; nothing is loaded from
      // it.
      cocos2d::log("SpriteReader: %s: no image %s (atlas %s)", sprite->getName().c_str(), path.c_str(),
                   loader->getPathWithBaseDirectory(str(file.plistFile())).c_str());
      break;
  }

  // Editor files have been seen with garbage here: only real blend factors are taken.
  if (const csb::BlendFunc* blend = options.blendFunc()) {
    // A pair is applied only when both factors pass the check. For example, src 1 with dst 0x303
    // is accepted, while dst 7 leaves the sprite's default blend function.
    if (isBlendFactor(blend->src()) && isBlendFactor(blend->dst())) {
      sprite->setBlendFunc(cocos2d::BlendFunc{static_cast<GLenum>(blend->src()), static_cast<GLenum>(blend->dst())});
    }
  }
  const csb::WidgetOptions& node = orEmpty(options.nodeOptions());
  // Opacity comes from the colour's own alpha here, and a fully white colour is skipped, so only a
  // real tint changes the colour that NodeReader already set.
  if (const csb::Color* color = node.color()) {
    if (color->a() != 255) sprite->setOpacity(color->a());
    if (color->r() != 255 || color->g() != 255 || color->b() != 255) sprite->setColor(color3(color));
  }
  if (node.flipX()) sprite->setFlippedX(true);
  if (node.flipY()) sprite->setFlippedY(true);
  return sprite;
}

}  // namespace cocostudio
