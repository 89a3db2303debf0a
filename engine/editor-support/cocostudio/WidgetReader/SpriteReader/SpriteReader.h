#pragma once

namespace cocos2d {
class Node;
}

namespace cocostudio {

namespace csb {
struct SpriteOptions;
}

/** A sprite under the plain-node rules, then its image (a file, or a sprite frame already in the frame
    cache; its size replaces the file's size), blend function, tint, opacity and flips. A missing image
    leaves the sprite without one but keeps its node, name and transform. */
class SpriteReader {
 public:
  static cocos2d::Node* createNodeWithFlatBuffers(const csb::SpriteOptions* options);
};

}  // namespace cocostudio
