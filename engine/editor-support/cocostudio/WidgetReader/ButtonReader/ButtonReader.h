#pragma once

namespace cocos2d {
class Node;
}

namespace cocostudio {

namespace csb {
struct ButtonOptions;
}

/** A button: scale 9, its normal, pressed and disabled images (the normal one may also be a sprite frame
    named like a missing file), its title, bright and enabled from the display state, the widget rules,
    then its size (the scale-9 size with the cap insets, or the file's size) and bright again. */
class ButtonReader {
 public:
  static cocos2d::Node* createNodeWithFlatBuffers(const csb::ButtonOptions* options);
};

}  // namespace cocostudio
