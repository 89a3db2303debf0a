#pragma once

namespace cocos2d {
class Node;
}

namespace cocostudio {

namespace csb {
struct ImageViewOptions;
}

/** An image view: its image (a file, or a sprite frame of that name when no such file exists), scale 9,
    the widget rules, then its size: the scale-9 size with the cap insets, or the file's size. */
class ImageViewReader {
 public:
  static cocos2d::Node* createNodeWithFlatBuffers(const csb::ImageViewOptions* options);
};

}  // namespace cocostudio
