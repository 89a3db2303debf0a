#pragma once

namespace cocos2d {
class Node;
}

namespace cocostudio {

namespace csb {
struct TextBMFontOptions;
}

/** A bitmap-font text: its ".fnt" file (under the loader's base directory) when it exists and loads, its
    string, the widget rules; its size then follows the text. */
class TextBMFontReader {
 public:
  static cocos2d::Node* createNodeWithFlatBuffers(const csb::TextBMFontOptions* options);
};

}  // namespace cocostudio
