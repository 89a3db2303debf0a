#pragma once

namespace cocos2d {
class Node;
}

namespace cocostudio {

namespace csb {
struct TextOptions;
}

/** A text: touch scale, font size, text area, font (the font file when it exists, else the font name),
    alignment, outline and shadow, the string, the widget rules; the file's colour becomes the text colour
    while the node keeps white; a custom size is taken only when the file says so. */
class TextReader {
 public:
  static cocos2d::Node* createNodeWithFlatBuffers(const csb::TextOptions* options);
};

}  // namespace cocostudio
